#include "data/HeadwordIndex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/Failure.h"
#include "data/FileKind.h"

namespace sarovin {
namespace {

constexpr char kCarriageReturn = '\x0D';
constexpr char kLineFeed = '\x0A';
constexpr char kEndOfData = '\x1A';

// Reads the file in blocks and hands it on byte by byte, so that a huge file or a huge line costs
// no more memory than one block.
class ByteReader {
 public:
  explicit ByteReader(int fd) : fd_(fd) {}

  // The next byte without consuming it, or -1 at the end of the data (end of file or 0x1A).
  int Peek() {
    if (pos_ == end_ && !Refill()) return -1;
    const char byte = buffer_[pos_];
    return byte == kEndOfData ? -1 : static_cast<unsigned char>(byte);
  }

  void Consume() { ++pos_; }

 private:
  bool Refill() {
    ssize_t count;
    do {
      count = ::read(fd_, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw Failure(IndexFailureMessage(errno));
    pos_ = 0;
    end_ = static_cast<size_t>(count);
    return count > 0;
  }

  int fd_;
  std::array<char, 64 * 1024> buffer_{};
  size_t pos_ = 0;
  size_t end_ = 0;
};

class FileHandle {
 public:
  explicit FileHandle(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw Failure(IndexFailureMessage(errno));
  }
  ~FileHandle() { ::close(fd_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Copies the line's text up to the next CR, end of data or 40 bytes, leaving the stopping byte.
std::string_view ReadLineText(ByteReader& reader, std::array<char, MaxHeadwordLength>& room) {
  size_t length = 0;
  for (int byte = reader.Peek(); byte >= 0 && byte != kCarriageReturn; byte = reader.Peek()) {
    if (length == room.size()) break;
    room[length++] = static_cast<char>(byte);
    reader.Consume();
  }
  return {room.data(), length};
}

// Consumes the rest of the line through its CR and a LF right after it.
void SkipRestOfLine(ByteReader& reader) {
  for (int byte = reader.Peek(); byte >= 0; byte = reader.Peek()) {
    reader.Consume();
    if (byte == kCarriageReturn) {
      if (reader.Peek() == kLineFeed) reader.Consume();
      return;
    }
  }
}

}  // namespace

void HeadwordTable::SetSlot(int k, std::string_view text) {
  Room& room = rooms_[static_cast<size_t>(k - 1)];
  room.length = static_cast<uint8_t>(std::min<size_t>(text.size(), MaxHeadwordLength));
  std::copy_n(text.data(), room.length, room.bytes.data());
}

void LoadHeadwordIndex(const std::string& path, HeadwordTable& headwords) {
  RefuseSpecialFile(path);
  FileHandle file(path);
  ByteReader reader(file.fd());
  std::array<char, MaxHeadwordLength> line{};
  // Reading stops at the last slot: the rest of a longer file is never read.
  for (int k = 1; k <= HeadwordSlotCount && reader.Peek() >= 0; ++k) {
    headwords.SetSlot(k, ReadLineText(reader, line));
    SkipRestOfLine(reader);
  }
}

ThaiText IndexFailureMessage(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(error_number);
  }
}

}  // namespace sarovin
