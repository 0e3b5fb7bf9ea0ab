#pragma once
// A glossary is the UTF-8 word list that lexova-build turns into a dictionary: one entry a line,
// the headword, a TAB, then the meaning. In the meaning "\n" stands for a line break and "\\" for
// a backslash. A line starting with '#' is a comment; a blank line is skipped. A headword holds
// at most 40 bytes of code page 874, as a line of the index does, and all text must fit code page
// 874. There is no limit to the number of entries: a glossary is read a line at a time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ThaiText.h"

namespace sarovin::tools {

// The longest meaning, in bytes of code page 874 (a line break is 2): 1 MiB. The window shows a
// meaning up to this length without keeping the user waiting.
inline constexpr size_t MaxMeaningLength = 1'048'576;

struct GlossaryEntry {
  ThaiText headword;
  ThaiText meaning;  // line breaks as CR LF
};

struct GlossaryError {
  int line;             // counted from 1, comment and blank lines included
  std::string message;  // UTF-8
};

// Reads a glossary one line at a time, so that nothing but the errors is held.
class GlossaryReader {
 public:
  // The next line, with or without its LF or CR LF: the entry it holds, or nothing for a comment, a
  // blank line or a bad line, whose first problem is added to the errors.
  std::optional<GlossaryEntry> ReadLine(std::string_view line);
  // In line order.
  const std::vector<GlossaryError>& Errors() const { return errors_; }

 private:
  int line_number_ = 0;
  std::vector<GlossaryError> errors_;
};

// Either the entries in input order (no errors) or the errors in line order (no entries).
struct Glossary {
  std::vector<GlossaryEntry> entries;
  std::vector<GlossaryError> errors;
};

// A whole glossary held in memory, read line by line by a GlossaryReader.
Glossary ReadGlossary(std::string_view utf8);

// "FILE:LINE: message", the form compilers use, so editors can jump to the line.
std::string FormatGlossaryError(std::string_view file_name, const GlossaryError& error);

}  // namespace sarovin::tools
