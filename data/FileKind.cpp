/*
 * Answers what stands under a path by asking the file system anew on each call, without opening
 * the file. Status turns the path into an optional stat result, from which the refusal, the
 * yes-or-no checks and the snapshot of identity, size and times are made. SpecialFileKind judges a
 * mode alone, so it also serves a caller that holds an open descriptor.
 */
#include "data/FileKind.h"

#include <sys/stat.h>

#include <QFile>
#include <optional>

#include "data/Failure.h"

namespace sarovin {
namespace {

// What stands under the name; nothing when nothing can be found there.
std::optional<struct stat> Status(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a pipe counts as the pipe and a dangling link as
  // nothing.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return info;
}

std::int64_t Nanoseconds(const timespec& time) {
  // Widened to 64 bits before multiplying: 5 s and 7 ns give 5000000007.
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

const char* SpecialFileKind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return nullptr;
}

void RefuseSpecialFile(const std::string& path) {
  const std::optional<struct stat> info = Status(path);
  if (!info) return;
  if (const char* kind = SpecialFileKind(info->st_mode)) {
    throw Failure(ThaiNameOfFile(path) + " is " + kind + ", not a regular file");
  }
}

ThaiText ThaiNameOfFile(const std::string& path) { return ToThai(QFile::decodeName(path.c_str())); }

bool IsRegularFileWithData(const std::string& path) {
  const std::optional<struct stat> info = Status(path);
  return info && S_ISREG(info->st_mode) && info->st_size > 0;
}

bool IsRegularFile(const std::string& path) {
  const std::optional<struct stat> info = Status(path);
  return info && S_ISREG(info->st_mode);
}

FileSight SightOf(const std::string& path) {
  const std::optional<struct stat> info = Status(path);
  // Two sights of a missing file compare equal, since both keep the default fields.
  if (!info) return {};
  return {.present = true,
          .device = info->st_dev,
          .inode = info->st_ino,
          .size = info->st_size,
          .modified_ns = Nanoseconds(info->st_mtim),
          .changed_ns = Nanoseconds(info->st_ctim)};
}

}  // namespace sarovin
