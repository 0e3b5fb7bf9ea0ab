#pragma once
// A glossary is the UTF-8 word list that lexova-build reads as TSV: one entry a line, the headword,
// a TAB, then the meaning. In the meaning "\n" stands for a line break and "\\" for a backslash. A
// line starting with '#' is a comment; a blank line is skipped. Whether a headword fits the index
// is decided after the reader, as for every other source. A glossary is read a line at a time.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ThaiText.h"
#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// An entry as the dictionary files hold it.
struct GlossaryEntry {
  ThaiText headword;
  std::string meaning;  // UTF-8, line breaks as CR LF
};

struct GlossaryError {
  int line;             // counted from 1, comment and blank lines included
  std::string message;  // UTF-8
};

// Reads a glossary one line at a time, so that nothing but the errors is held.
class GlossaryReader {
 public:
  // The file names the entries' places ("words.tsv:12").
  explicit GlossaryReader(std::filesystem::path file = {}) : file_(std::move(file)) {}

  // The next line, with or without its LF or CR LF: the entry it holds, or nothing for a comment, a
  // blank line or a bad line, whose first problem is added to the errors.
  std::optional<SourceEntry> ReadLine(std::string_view line);
  // In line order.
  const std::vector<GlossaryError>& Errors() const { return errors_; }

 private:
  std::filesystem::path file_;
  int line_number_ = 0;
  std::vector<GlossaryError> errors_;
};

// Either the entries in input order (no errors) or the errors in line order (no entries).
struct Glossary {
  std::vector<SourceEntry> entries;
  std::vector<GlossaryError> errors;
};

// A whole glossary held in memory, read line by line by a GlossaryReader.
Glossary ReadGlossary(std::string_view utf8);

// "FILE:LINE: message", the form compilers use, so editors can jump to the line.
std::string FormatGlossaryError(std::string_view file_name, const GlossaryError& error);

}  // namespace sarovin::tools
