#pragma once
// What every reader of a source dictionary (StarDict, dictd, CSV, TSV) hands on: its entries one at
// a time, in UTF-8 and in the order of the source, each with where it came from so that a message
// can name it. Whether a word fits the index (Thai, code page 874, at most 40 bytes) is decided
// after the reader, so that every word left out is counted and reported in one place.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sarovin::tools {

struct SourceEntry {
  // The entry's words, UTF-8, as the source has them: the first is its own, the rest are further
  // headwords of the same entry (a StarDict .syn file's synonyms).
  std::vector<std::string> words;
  std::string meaning;  // UTF-8 plain text, line breaks as '\n'
  std::string place;    // for messages, e.g. "thai.idx: entry 12"
};

// A source that cannot be read to its end. The message names the file and the entry.
struct SourceFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SourceInfo {
  std::string name;    // the dictionary's own name (StarDict bookname, dictd's short name)
  size_t entries = 0;  // handed on
  size_t skipped = 0;  // left out for holding only what a text dictionary cannot show (binary types)
};

using EntrySink = std::function<void(SourceEntry&&)>;

}  // namespace sarovin::tools
