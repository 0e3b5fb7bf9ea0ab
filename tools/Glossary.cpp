#include "tools/Glossary.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "data/HeadwordIndex.h"

namespace sarovin::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What is wrong with one line; caught per line so the other lines are still checked.
class LineProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string CodePoint(char32_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

QString DecodeUtf8(std::string_view bytes) {
  // Stateless keeps nothing between lines; the byte order mark is only stripped from the file start.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (decoder.hasError()) throw LineProblem("the line is not valid UTF-8");
  return text;
}

// The text in code page 874, once it has neither a control character (which would break the
// index's lines or hide in the meaning; "\n" writes a break) nor one that code page 874 cannot hold.
// The control characters all lie in the first plane, outside the surrogates.
ThaiText CheckedThai(const QString& text, std::string_view what) {
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
      throw LineProblem(std::string(what) + " has the control character " + CodePoint(unit));
    }
  }
  ThaiText thai = ToThai(text);
  if (ToUnicode(thai) == text) return thai;
  if (const auto misfit = FirstCharOutsideThaiCodePage(text)) {
    throw LineProblem(std::string(what) + " has " + CodePoint(*misfit) + ", which code page 874 cannot hold");
  }
  return thai;
}

ThaiText ReadHeadword(const QString& text) {
  if (text.isEmpty()) throw LineProblem("the headword is empty");
  ThaiText headword = CheckedThai(text, "the headword");
  if (headword.size() > static_cast<size_t>(MaxHeadwordLength)) {
    throw LineProblem("the headword is " + std::to_string(headword.size()) +
                      " bytes long in code page 874; the index holds at most " + std::to_string(MaxHeadwordLength));
  }
  return headword;
}

// "\n" becomes CR LF, the line end of the meaning box; "\\" a backslash. Both are ASCII, the same
// bytes in code page 874.
ThaiText Unescape(ThaiText text) {
  if (text.find('\\') == ThaiText::npos) return text;
  ThaiText result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    const char next = i + 1 < text.size() ? text[++i] : '\0';
    if (next == 'n') {
      result += "\r\n";
    } else if (next == '\\') {
      result += '\\';
    } else {
      throw LineProblem("the meaning has a backslash that is not part of \\n or \\\\ (write \\\\ for a backslash)");
    }
  }
  return result;
}

ThaiText ReadMeaning(const QString& text) {
  ThaiText meaning = Unescape(CheckedThai(text, "the meaning"));
  if (meaning.size() > MaxMeaningLength) {
    throw LineProblem("the meaning is " + std::to_string(meaning.size()) +
                      " bytes long in code page 874; a meaning holds at most " + std::to_string(MaxMeaningLength) +
                      " (1 MiB)");
  }
  return meaning;
}

GlossaryEntry ReadEntry(std::string_view line) {
  const QString text = DecodeUtf8(line);
  const qsizetype tab = text.indexOf(u'\t');
  if (tab < 0) throw LineProblem("the line has no TAB between the headword and the meaning");
  ThaiText headword = ReadHeadword(text.first(tab));
  return {std::move(headword), ReadMeaning(text.sliced(tab + 1))};
}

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

std::optional<GlossaryEntry> GlossaryReader::ReadLine(std::string_view line) {
  if (++line_number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  line = WithoutLineEnd(line);
  if (line.starts_with('#') || IsBlank(line)) return std::nullopt;
  try {
    return ReadEntry(line);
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
    std::optional<GlossaryEntry> entry = reader.ReadLine(utf8.substr(0, end + 1));
    if (entry && reader.Errors().empty()) glossary.entries.push_back(std::move(*entry));
    utf8.remove_prefix(end + 1);
  }
  glossary.errors = reader.Errors();
  if (!glossary.errors.empty()) glossary.entries.clear();
  return glossary;
}

std::string FormatGlossaryError(std::string_view file_name, const GlossaryError& error) {
  return std::string(file_name) + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace sarovin::tools
