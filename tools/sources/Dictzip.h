#pragma once
// The data file of a StarDict or dictd dictionary, read a piece at a time at any offset: a plain
// file; a dictzip file, a gzip file whose header holds a table of chunks that each inflate on their
// own, so that a piece costs a chunk or two; or a plain gzip file, inflated as a stream. Nothing
// holds the whole text: memory stays within a chunk, the piece asked for and a buffer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sarovin::tools {

class DictData {
 public:
  virtual ~DictData() = default;
  // The uncompressed length.
  uint64_t size() const { return size_; }
  // The length bytes at offset, which the caller has checked to lie within size().
  virtual std::string Read(uint64_t offset, size_t length) = 0;

 protected:
  explicit DictData(uint64_t size) : size_(size) {}

 private:
  uint64_t size_;
};

// A file whose name ends in ".dz" must be gzip; it is inflated once whole as it is opened, so that
// a broken header, chunk table, compressed block, CRC or length is a SourceFailure naming the file
// before any entry is read.
std::unique_ptr<DictData> OpenDictData(const std::filesystem::path& file);

// A gzip file's content (CRC and length checked), or its first most_bytes + 1 bytes when it holds
// more, so that the caller can say how it differs from the length it expects.
std::string InflateGzipFile(const std::filesystem::path& file, size_t most_bytes);

}  // namespace sarovin::tools
