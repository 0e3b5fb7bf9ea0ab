// Any bytes as a dictd dictionary: the .index and the .dict, cut from the input. The storage byte
// says whether the .dict is written as .dict.dz, either its bytes as given or dictzip-compressed
// here. The reader hands on UTF-8 entries or fails naming a file; it never crashes, hangs or takes
// unbounded memory.

#include "fuzz/SourceFuzz.h"
#include "tools/sources/Dictd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  const SourceInput input = CutSourceInput(data, size, 2);
  const std::filesystem::path& folder = EmptiedFolder();
  WriteSourceFile(folder / "thai.index", input.files[0]);
  WriteDict(folder, input.files[1], input.storage, 1, 2, 2);
  CheckReading(
      [&](const sarovin::tools::EntrySink& sink) { return sarovin::tools::ReadDictd(folder / "thai.index", sink); },
      "thai.index: line ");
  return 0;
}
