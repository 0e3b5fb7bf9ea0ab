/*
 * Reads files and checks text for the readers of source dictionaries, and throws a SourceFailure
 * that names the file or place when something is wrong. A file is read either whole, its size
 * settled before memory is taken, or in blocks through one reused buffer. RequireWord and
 * RequireMeaning put the caller's place before their message and rely on IsUtf8, which accepts a
 * NUL byte, so they look for NUL themselves. No state is kept between calls.
 */
#include "tools/sources/SourceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

void FailSource(const std::string& message) { throw SourceFailure(message); }

std::string FileName(const std::filesystem::path& file) {
  // u8string() holds char8_t, which does not convert to std::string, so the bytes are copied over.
  const std::u8string name = file.filename().u8string();
  return std::string(name.begin(), name.end());
}

std::string ReadWholeFile(const std::filesystem::path& file, size_t most_bytes) {
  std::ifstream stream(file, std::ios::binary);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (!stream || error) throw SourceFailure(FileName(file) + ": cannot be read");
  if (size > most_bytes) {
    throw SourceFailure(FileName(file) + ": " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(most_bytes) + " such a file may hold");
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A short count means the file shrank after it was sized, a byte left to peek that it grew. An
  // empty file passes: 0 bytes are read and the end follows at once.
  if (static_cast<size_t>(stream.gcount()) != bytes.size() || stream.peek() != std::char_traits<char>::eof()) {
    throw SourceFailure(FileName(file) + ": changed while it was read");
  }
  return bytes;
}

// Goes from lead byte to lead byte. E0 B8 81 has length 3 and needs a second byte of A0 to BF, so
// it passes; ED A0 80, a surrogate, fails because ED caps the second byte at 9F. Empty text
// passes.
bool IsUtf8(std::string_view bytes) {
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = at + bytes.size();
  while (at < end) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length is compared first, so that at[1] and the bytes after it are read only when they
    // exist.
    if (static_cast<size_t>(end - at) < length || at[1] < low || at[1] > high) return false;
    for (size_t i = 2; i < length; ++i) {
      if (at[i] < 0x80 || at[i] > 0xBF) return false;
    }
    at += length;
  }
  return true;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
  const size_t end = text.find_last_not_of(" \t\r\n");
  // The result is a view into the caller's bytes; text of white space alone gives an empty one.
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

void RequireWord(std::string_view word, const std::string& place) {
  if (word.empty()) throw SourceFailure(place + ": an empty word");
  if (word.find('\0') != std::string_view::npos) throw SourceFailure(place + ": a NUL byte inside the word");
  if (!IsUtf8(word)) throw SourceFailure(place + ": the word is not UTF-8");
}

void RequireMeaning(std::string_view meaning, const std::string& place) {
  if (meaning.find('\0') != std::string_view::npos) throw SourceFailure(place + ": a NUL byte inside the meaning");
  if (!IsUtf8(meaning)) throw SourceFailure(place + ": the meaning is not UTF-8");
}

namespace {

[[noreturn]] void FailToRead(const std::filesystem::path& file, int error) {
  throw SourceFailure("cannot read " + file.string() + ": " + std::strerror(error));
}

}  // namespace

std::string LinePlace(const std::filesystem::path& file, size_t line) {
  return file.string() + ":" + std::to_string(line);
}

void ReadInBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block) {
  // The pointer closes the file on every way out, also when block throws.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!stream) FailToRead(file, errno);
  // A folder opens but cannot be read: fread says so below, with EISDIR.
  std::vector<char> buffer(size_t{1} << 20);
  for (;;) {
    const size_t read = std::fread(buffer.data(), 1, buffer.size(), stream.get());
    // The view holds only during the call, as the next fread overwrites the buffer. A block may
    // end anywhere, even inside a line or a UTF-8 character.
    if (read > 0) block(std::string_view(buffer.data(), read));
    // A short read is the end or an error, and only ferror tells which. A file of exactly 1 MiB
    // takes a second read, of 0 bytes, which is not handed on.
    if (read < buffer.size()) {
      if (std::ferror(stream.get())) FailToRead(file, errno);
      return;
    }
  }
}

}  // namespace sarovin::tools
