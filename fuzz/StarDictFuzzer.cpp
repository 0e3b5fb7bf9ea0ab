// Any bytes as a StarDict dictionary: the .ifo, the .idx, the .dict and the .syn, cut from the
// input. The storage byte says whether the .idx is written as .idx.gz (its bytes as given) and the
// .dict as .dict.dz, either its bytes as given or dictzip-compressed here, so that both the
// compressed files' checks and the reading of whole dictzip chunks are reached. The reader hands on
// UTF-8 entries or fails naming a file; it never crashes, hangs or takes unbounded memory. The
// .dict's bytes are also taken as markup of each kind, which must give UTF-8 text from UTF-8.

#include "fuzz/SourceFuzz.h"
#include "tools/sources/MarkupText.h"
#include "tools/sources/StarDict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  const SourceInput input = CutSourceInput(data, size, 4);
  const std::filesystem::path& folder = EmptiedFolder();
  WriteSourceFile(folder / "thai.ifo", input.files[0]);
  WriteSourceFile(folder / (input.storage & 1 ? "thai.idx.gz" : "thai.idx"), input.files[1]);
  WriteDict(folder, input.files[2], input.storage, 2, 4, 3);
  if (!input.files[3].empty()) WriteSourceFile(folder / "thai.syn", input.files[3]);
  CheckReading(
      [&](const sarovin::tools::EntrySink& sink) { return sarovin::tools::ReadStarDict(folder / "thai.ifo", sink); },
      input.storage & 1 ? "thai.idx.gz: entry " : "thai.idx: entry ");
  if (sarovin::tools::IsUtf8(input.files[2])) {
    for (const auto kind :
         {sarovin::tools::Markup::Html, sarovin::tools::Markup::Xdxf, sarovin::tools::Markup::Pango}) {
      Require(sarovin::tools::IsUtf8(sarovin::tools::MarkupToText(input.files[2], kind, input.files[3])),
              "markup of UTF-8 gives UTF-8 text");
    }
  }
  return 0;
}
