// Any bytes as allindex.idx. The loader must fill exactly the slots that a plain reading of the
// file rules gives, also when a line end falls across two of its read blocks.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "data/HeadwordIndex.h"
#include "fuzz/FuzzCheck.h"

namespace sarovin::fuzz {
namespace {

// The loader reads the file in blocks of this size.
constexpr size_t kReadBlock = 1 << 20;

// A file in memory, so that a run costs no disk writes; the loader opens it by its /proc path.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("allindex.idx", MFD_CLOEXEC)) { Require(fd_ >= 0, "memfd_create"); }

  std::string Hold(std::string_view bytes) {
    Require(::ftruncate(fd_, 0) == 0, "ftruncate");
    for (size_t written = 0; written < bytes.size();) {
      const ssize_t count = ::pwrite(fd_, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
      Require(count > 0, "pwrite");
      written += static_cast<size_t>(count);
    }
    return "/proc/self/fd/" + std::to_string(fd_);
  }

 private:
  int fd_;
};

// The file rules written out plainly: the data ends at the first 0x1A; a line ends at a CR, with
// a LF right after it; a slot keeps a line's first 40 bytes.
std::vector<std::string_view> ExpectedSlots(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string_view> filled;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t end = std::min(bytes.find('\r', pos), bytes.size());
    filled.push_back(bytes.substr(pos, std::min<size_t>(end - pos, MaxHeadwordLength)));
    pos = end + 1;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return filled;
}

void CheckLoad(MemoryFile& file, std::string_view bytes) {
  auto headwords = std::make_unique<HeadwordTable>();
  LoadHeadwordIndex(file.Hold(bytes), *headwords);
  const std::vector<std::string_view> expected = ExpectedSlots(bytes);
  Require(headwords->FilledCount() == static_cast<int>(expected.size()), "a slot for every line");
  for (int k = 1; k <= headwords->SlotCount(); ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    Require(headwords->Slot(k) == (i < expected.size() ? expected[i] : std::string_view()), "slot as the rules give");
  }
}

}  // namespace
}  // namespace sarovin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  static MemoryFile file;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLoad(file, bytes);
  // The same bytes after a filler that puts the first block's end in their middle.
  CheckLoad(file, std::string(kReadBlock - std::min(size / 2, kReadBlock), 'x') + std::string(bytes));
  return 0;
}
