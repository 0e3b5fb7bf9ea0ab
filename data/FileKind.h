#pragma once
// What stands under a data file's name. Opening a named pipe waits for a writer that may never come,
// and a device never ends, so the readers refuse every name that is not a regular file or a folder
// before they open it; a folder, like a missing file, each reader reports in its own words.

#include <string>

namespace sarovin {

// Throws a Failure naming the file and its kind when it is a named pipe, a socket or a device.
void RefuseSpecialFile(const std::string& path);

// True when a regular file of at least one byte stands under the name.
bool IsRegularFileWithData(const std::string& path);

// True when a regular file, empty or not, stands under the name.
bool IsRegularFile(const std::string& path);

}  // namespace sarovin
