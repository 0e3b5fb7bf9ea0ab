// Loading the index: the byte-by-byte line reader against one read() of the whole file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/SampleIndex.h"
#include "data/HeadwordIndex.h"

namespace sarovin::bench {
namespace {

// Fills the caller's buffer with a single read(), so a buffer that is reused allocates only when
// the file outgrows it.
void ReadWholeFile(const std::string& path, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  struct stat status {};
  ::fstat(fd, &status);
  buffer.resize(static_cast<size_t>(status.st_size));
  const ssize_t count = ::read(fd, buffer.data(), buffer.size());
  ::close(fd);
  // Tested after the close, so that the throw leaves no descriptor open; -1 and a short count both
  // fail here.
  if (count != status.st_size) throw std::runtime_error("cannot read " + path);
}

}  // namespace

void AddIndexLoadFigures(const BenchFolders& folders) {
  const std::string path = SampleFile(folders.sample, HeadwordIndexFileName);
  AddFigure(
      "index load, LoadHeadwordIndex (4359 lines)",
      [path](benchmark::State& state) {
        for (auto _ : state) {
          // A fresh table per iteration, so building and destroying it is timed with the load.
          HeadwordTable headwords;
          LoadHeadwordIndex(path, headwords);
          benchmark::DoNotOptimize(headwords.FilledCount());
        }
      },
      "one read() of the whole file",
      [path](benchmark::State& state) {
        // Outside the loop, so that only the first pass pays for the allocation and the rest time
        // little but the file calls.
        std::vector<char> buffer;
        for (auto _ : state) {
          ReadWholeFile(path, buffer);
          benchmark::DoNotOptimize(buffer.data());
        }
      });
}

}  // namespace sarovin::bench
