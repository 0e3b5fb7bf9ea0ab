#include "data/HeadwordIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "data/DictionaryFolder.h"
#include "data/Failure.h"
#include "data/FileKind.h"

namespace sarovin {
namespace {

constexpr char kCarriageReturn = '\x0D';
constexpr char kLineFeed = '\x0A';
constexpr char kEndOfData = '\x1A';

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

// Cuts the data into lines as it arrives block by block, a line's text going into the table
// once its end is seen. Only the first 40 bytes of a line are kept, so a huge line costs no more
// memory than a short one.
class LineCutter {
 public:
  explicit LineCutter(HeadwordTable& headwords) : headwords_(headwords) {}

  // Takes the next part of the data; false once the table is full and more lines follow.
  bool Take(std::string_view data) {
    while (!data.empty()) {
      if (std::exchange(after_carriage_return_, false) && data.front() == kLineFeed) {
        data.remove_prefix(1);
        continue;
      }
      if (!line_open_ && headwords_.FilledCount() == HeadwordSlotLimit) return false;
      const size_t end = std::min(data.find(kCarriageReturn), data.size());
      const std::string_view text = data.substr(0, end);
      if (end == data.size()) {
        Keep(text);
        return true;
      }
      if (line_open_) {
        Keep(text);
        EndLine();
      } else {
        // The whole line lies in this part of the data: straight into the table.
        headwords_.AppendSlot(text);
      }
      data.remove_prefix(end + 1);
      after_carriage_return_ = true;
    }
    return true;
  }

  // The data has ended: a last line without a line end is a line too.
  void Finish() {
    if (line_open_) EndLine();
  }

 private:
  // A part of a line that goes on in the next part of the data: kept up to the slot's room.
  void Keep(std::string_view part) {
    line_open_ = true;
    line_.append(part.data(), std::min(part.size(), static_cast<size_t>(MaxHeadwordLength) - line_.size()));
  }

  void EndLine() {
    headwords_.AppendSlot(line_);
    line_.clear();
    line_open_ = false;
  }

  HeadwordTable& headwords_;
  std::string line_;
  bool line_open_ = false;              // a byte or the line's end has been seen
  bool after_carriage_return_ = false;  // a LF that comes next belongs to that line end
};

// Reads into the buffer; 0 at the end of the file.
size_t ReadBlock(int fd, std::array<char, 1 << 20>& buffer) {
  ssize_t count;
  do {
    count = ::read(fd, buffer.data(), buffer.size());
  } while (count < 0 && errno == EINTR);
  if (count < 0) throw Failure(IndexFailureMessage(errno));
  return static_cast<size_t>(count);
}

// Room for what the file holds: its texts take no more bytes than it has, and a headword's line
// takes some eight bytes or more (a file of shorter lines has the table move once or twice).
void ReserveForFile(int fd, HeadwordTable& headwords) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_size <= 0) return;
  const auto size = static_cast<size_t>(status.st_size);
  constexpr auto kMostSlots = static_cast<size_t>(HeadwordSlotLimit);
  headwords.Reserve(std::min(size, kMostSlots * MaxHeadwordLength), std::min(size / 8, kMostSlots));
}

}  // namespace

bool HeadwordTable::AppendSlot(std::string_view text) {
  if (FilledCount() == HeadwordSlotLimit) return false;
  const size_t length = std::min<size_t>(text.size(), MaxHeadwordLength);
  const size_t begin = bytes_.size();
  bytes_.resize(begin + length);
  if (length != 0) std::memcpy(bytes_.data() + begin, text.data(), length);
  ends_.push_back(static_cast<uint32_t>(bytes_.size()));
  return true;
}

void HeadwordTable::Reserve(size_t bytes, size_t slot_count) {
  bytes_.reserve(bytes);
  ends_.reserve(slot_count);
}

IndexLoad LoadHeadwordIndex(const std::string& path, HeadwordTable& headwords) {
  RefuseSpecialFile(path);
  FileHandle file(path);
  ReserveForFile(file.fd(), headwords);
  const auto buffer = std::make_unique<std::array<char, 1 << 20>>();
  LineCutter lines(headwords);
  IndexLoad load;
  for (size_t count = ReadBlock(file.fd(), *buffer); count > 0; count = ReadBlock(file.fd(), *buffer)) {
    const std::string_view block(buffer->data(), count);
    const size_t end_of_data = block.find(kEndOfData);
    if (!lines.Take(block.substr(0, end_of_data))) {
      load.lines_left_out = true;
      break;
    }
    if (end_of_data != std::string_view::npos) break;
  }
  lines.Finish();
  return load;
}

IndexLoad LoadHeadwordIndex(const DictionaryFolder& folder, HeadwordTable& headwords) {
  IndexLoad load;
  folder.Reading([&] { load = LoadHeadwordIndex(folder.PathOf(HeadwordIndexFileName), headwords); });
  return load;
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

ThaiText LinesLeftOutMessage() {
  return std::string(HeadwordIndexFileName) + " has more than " + std::to_string(HeadwordSlotLimit) +
         " lines; the headwords after line " + std::to_string(HeadwordSlotLimit) + " were not read";
}

}  // namespace sarovin
