#pragma once
// What the readers of source dictionaries share: a text file read a block at a time, whole small
// files read with a bound, the form in which a message names a place, the checks every word and
// meaning passes, and the bound on one meaning.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sarovin::tools {

// The most bytes one entry's stored meaning may take before it is read: a bound on memory that a
// broken offset table cannot lift; real entries are a few kilobytes.
inline constexpr size_t MaxStoredMeaning = 16 * 1024 * 1024;

// Throws SourceFailure with the message, which names the file (and the entry).
[[noreturn]] void FailSource(const std::string& message);

// The file's own name, UTF-8 from the file system's encoding, for messages.
std::string FileName(const std::filesystem::path& file);

// "FILE:LINE", the form compilers use, so that editors can jump to the line.
std::string LinePlace(const std::filesystem::path& file, size_t line);

// Hands the file's bytes to `block` in order, a block at a time, so that a source of any size costs
// a block of memory to read. Throws SourceFailure, naming the file, when it cannot be opened or
// read to its end.
void ReadInBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block);

// The whole file, refused (SourceFailure) when it cannot be read or holds more than most_bytes.
std::string ReadWholeFile(const std::filesystem::path& file, size_t most_bytes);

bool IsUtf8(std::string_view bytes);

// The text without the spaces, tabs, CRs and LFs at its end.
std::string_view WithoutTrailingSpace(std::string_view text);

// A headword or synonym: not empty, no NUL byte, UTF-8; else a SourceFailure "place: ...".
void RequireWord(std::string_view word, const std::string& place);
// A meaning: no NUL byte, UTF-8; else a SourceFailure "place: ...".
void RequireMeaning(std::string_view meaning, const std::string& place);

}  // namespace sarovin::tools
