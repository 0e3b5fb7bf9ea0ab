#include "tools/sources/SourceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {
namespace {

[[noreturn]] void FailToRead(const std::filesystem::path& file, int error) {
  throw SourceFailure("cannot read " + file.string() + ": " + std::strerror(error));
}

}  // namespace

std::string LinePlace(const std::filesystem::path& file, size_t line) {
  return file.string() + ":" + std::to_string(line);
}

void ReadInBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!stream) FailToRead(file, errno);
  // A folder opens but cannot be read: fread says so below, with EISDIR.
  std::vector<char> buffer(size_t{1} << 20);
  for (;;) {
    const size_t read = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    if (read > 0) block(std::string_view(buffer.data(), read));
    if (read < buffer.size()) {
      if (std::ferror(stream.get())) FailToRead(file, errno);
      return;
    }
  }
}

}  // namespace sarovin::tools
