#pragma once
// What stands under a data file's name. Opening a named pipe waits for a writer that may never come,
// and a device never ends, so the readers refuse every name that is not a regular file or a folder
// before they open it; a folder, like a missing file, each reader reports in its own words.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "data/ThaiText.h"

namespace sarovin {

// "a named pipe", "a socket", "a character device" or "a block device"; null for a regular file or
// a folder.
const char* SpecialFileKind(mode_t mode);

// A path in the file system's encoding as a message names it: in code page 874, which turns a
// character it cannot hold into '?'.
ThaiText ThaiNameOfFile(const std::string& path);

// Throws a Failure naming the file and its kind when it is a named pipe, a socket or a device.
void RefuseSpecialFile(const std::string& path);

// True when a regular file of at least one byte stands under the name.
bool IsRegularFileWithData(const std::string& path);

// True when a regular file, empty or not, stands under the name.
bool IsRegularFile(const std::string& path);

// What is seen under a name: nothing, or a file with this identity, size and times. Two sights
// that differ mean that another file stands under the name, or that the file was written.
struct FileSight {
  bool present = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;  // the inode's change time: any write, a rename over it
  bool operator==(const FileSight&) const = default;
};

FileSight SightOf(const std::string& path);

}  // namespace sarovin
