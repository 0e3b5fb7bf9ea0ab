#pragma once
// What the source dictionary fuzzers share: the input cut into the files of one dictionary, written
// into a folder of the process's own, and the checks on what a reader gives for them.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tests/support/SourceFiles.h"
#include "tools/sources/SourceEntry.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::fuzz {

// The input's first byte chooses how the files are stored (its bits are the fuzzer's own); the
// rest holds the files' bytes one after the other, each ended by the separator.
struct SourceInput {
  uint8_t storage = 0;
  std::vector<std::string> files;
};

inline constexpr std::string_view kFileSeparator = "\n#==#\n";

inline SourceInput CutSourceInput(const uint8_t* data, size_t size, size_t file_count) {
  SourceInput input;
  if (size > 0) input.storage = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  rest.remove_prefix(std::min<size_t>(1, size));
  for (size_t i = 0; i < file_count; ++i) {
    const size_t end = i + 1 == file_count ? rest.size() : std::min(rest.find(kFileSeparator), rest.size());
    input.files.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + kFileSeparator.size(), rest.size()));
  }
  return input;
}

// A folder of this process's own, emptied for each input.
inline const std::filesystem::path& EmptiedFolder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "sarovin-fuzz-XXXXXX").string();
    Require(mkdtemp(name.data()) != nullptr, "a temporary folder");
    return std::filesystem::path(name);
  }();
  for (const auto& file : std::filesystem::directory_iterator(folder)) std::filesystem::remove(file.path());
  return folder;
}

inline void WriteSourceFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// thai.dict as the storage byte's bits choose: its bytes as thai.dict.dz (the bit as_given), or
// dictzipped here in chunks of 1 + the bits from chunk_shift up (the bit zipped), else as thai.dict.
inline void WriteDict(const std::filesystem::path& folder, std::string_view bytes, uint8_t storage, uint8_t as_given,
                      uint8_t zipped, int chunk_shift) {
  if (storage & as_given) {
    WriteSourceFile(folder / "thai.dict.dz", bytes);
  } else if (storage & zipped) {
    WriteSourceFile(folder / "thai.dict.dz", fixture::Dictzipped(bytes, 1 + (storage >> chunk_shift)));
  } else {
    WriteSourceFile(folder / "thai.dict", bytes);
  }
}

// Every entry has words, each a word, and a meaning of UTF-8 text, and names its place in the file.
inline void CheckEntry(const tools::SourceEntry& entry, std::string_view place_start) {
  Require(!entry.words.empty(), "an entry has a word");
  for (const std::string& word : entry.words) {
    Require(!word.empty() && word.find('\0') == std::string::npos && tools::IsUtf8(word), "a word is UTF-8 text");
  }
  Require(entry.meaning.find('\0') == std::string::npos && tools::IsUtf8(entry.meaning), "a meaning is UTF-8 text");
  Require(entry.place.starts_with(place_start), "an entry names its place");
}

// Either the reader's count of entries is what it handed on, or its failure names a file.
template <typename Reading>
void CheckReading(Reading&& read, std::string_view place_start) {
  size_t handed_on = 0;
  try {
    const tools::SourceInfo info = read([&](tools::SourceEntry&& entry) {
      CheckEntry(entry, place_start);
      ++handed_on;
    });
    Require(info.entries == handed_on, "the count is of the entries handed on");
    Require(info.name.find('\0') == std::string::npos && tools::IsUtf8(info.name), "the name is UTF-8 text");
  } catch (const tools::SourceFailure& failure) {
    Require(std::string_view(failure.what()).starts_with("thai."), "a failure names the file");
  }
}

}  // namespace sarovin::fuzz
