#pragma once
// What the text readers (CSV, TSV) share: a file read a block at a time, so that a source of any
// size costs a block of memory to read, and the form in which a message names a line of it.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sarovin::tools {

// "FILE:LINE", the form compilers use, so that editors can jump to the line.
std::string LinePlace(const std::filesystem::path& file, size_t line);

// Hands the file's bytes to `block` in order, a block at a time. Throws SourceFailure, naming the
// file, when it cannot be opened or read to its end.
void ReadInBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block);

}  // namespace sarovin::tools
