#pragma once
// A glossary is the UTF-8 word list that lexova-build turns into a dictionary: one entry a line,
// the headword, a TAB, then the meaning. In the meaning "\n" stands for a line break and "\\" for
// a backslash. A line starting with '#' is a comment; a blank line is skipped. Every headword
// goes into a 40-byte slot of a 4359-slot index, and all text must fit code page 874.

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

// Either the entries in input order (no errors) or the errors in line order (no entries): the
// first problem of every bad line, and the first line past the index's room.
struct Glossary {
  std::vector<GlossaryEntry> entries;
  std::vector<GlossaryError> errors;
};

Glossary ReadGlossary(std::string_view utf8);

// "FILE:LINE: message", the form compilers use, so editors can jump to the line.
std::string FormatGlossaryError(std::string_view file_name, const GlossaryError& error);

}  // namespace sarovin::tools
