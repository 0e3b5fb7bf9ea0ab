#include "tools/Glossary.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "tools/Utf8Text.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What is wrong with one line; caught per line so the other lines are still checked.
class LineProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Pads to at least four digits and grows when needed: 0x1A gives U+001A and 0x1F600 gives U+1F600.
// Even eight digits fit the buffer.
std::string CodePoint(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

// The byte order mark is only stripped from the file start.
QString DecodeUtf8(std::string_view bytes) {
  bool valid = false;
  QString text = Utf8Text(bytes, &valid);
  if (!valid) throw LineProblem("the line is not valid UTF-8");
  return text;
}

// A control character would hide in the meaning ("\n" writes a line break). They all lie in the
// first plane, outside the surrogates.
void CheckNoControlCharacter(const QString& text, std::string_view what) {
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
      throw LineProblem(std::string(what) + " has the control character " + CodePoint(unit));
    }
  }
}

// "\n" becomes a line break, "\\" a backslash; both ASCII, so UTF-8 is cut at no character.
std::string Unescape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    const char next = i + 1 < text.size() ? text[++i] : '\0';
    if (next == 'n') {
      result += '\n';
    } else if (next == '\\') {
      result += '\\';
    } else {
      throw LineProblem("the meaning has a backslash that is not part of \\n or \\\\ (write \\\\ for a backslash)");
    }
  }
  return result;
}

// The headword is checked with those of every other source; a TAB cannot be in it.
SourceEntry ReadEntry(std::string_view line) {
  const QString text = DecodeUtf8(line);
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) throw LineProblem("the line has no TAB between the headword and the meaning");
  CheckNoControlCharacter(text.sliced(text.indexOf(u'\t') + 1), "the meaning");
  SourceEntry entry;
  entry.words.emplace_back(line.substr(0, tab));
  entry.meaning = Unescape(line.substr(tab + 1));
  return entry;
}

// True for an empty line too. A line with nothing but a TAB is skipped here and so does not count
// as an empty headword.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char byte) { return byte == ' ' || byte == '\t'; });
}

// A line without its LF or CR LF; a last line needs no line end.
std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<SourceEntry> GlossaryReader::ReadLine(std::string_view line) {
  if (++line_number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  line = WithoutLineEnd(line);
  if (line.starts_with('#') || IsBlank(line)) return std::nullopt;
  try {
    SourceEntry entry = ReadEntry(line);
    entry.place = LinePlace(file_, static_cast<size_t>(line_number_));
    return entry;
  } catch (const LineProblem& problem) {
    errors_.push_back({line_number_, problem.what()});
    return std::nullopt;
  }
}

Glossary ReadGlossary(std::string_view utf8) {
  GlossaryReader reader;
  Glossary glossary;
  while (!utf8.empty()) {
    const size_t end = std::min(utf8.find('\n'), utf8.size() - 1);
    std::optional<SourceEntry> entry = reader.ReadLine(utf8.substr(0, end + 1));
    if (entry && reader.Errors().empty()) glossary.entries.push_back(std::move(*entry));
    utf8.remove_prefix(end + 1);
  }
  glossary.errors = reader.Errors();
  if (!glossary.errors.empty()) glossary.entries.clear();
  return glossary;
}

std::string FormatGlossaryError(std::string_view file_name, const GlossaryError& error) {
  return LinePlace(file_name, static_cast<size_t>(error.line)) + ": " + error.message;
}

}  // namespace sarovin::tools
