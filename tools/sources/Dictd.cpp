/*
 * Reads a dictd dictionary by walking its index line by line and fetching each line's text from
 * the data file beside it. A line is split, its two numbers decoded and its range checked against
 * the data's size before its text is read. Lines describing the dictionary supply at most its
 * name; the others go to the sink in index order. A bad line stops the reading with a failure, by
 * which time the earlier entries have been handed on.
 */
#include "tools/sources/Dictd.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/sources/Dictzip.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

// dictd's base 64, most significant digit first; nothing when it is no number or passes 2^64.
std::optional<uint64_t> Base64Number(std::string_view digits) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char digit : digits) {
    const size_t place = kDigits.find(digit);
    // A value of 2^58 or more would lose its top bits in the shift by six. "Bk" gives 1, then 1 *
    // 64 + 36 = 100.
    if (place == std::string_view::npos || value > (UINT64_MAX >> 6)) return std::nullopt;
    value = value << 6 | place;
  }
  return value;
}

// Empty fields are kept, so two tabs in a row still make three fields; the views point into
// `line`.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return fields;
    at = tab + 1;
  }
}

bool DescribesDictionary(std::string_view word) {
  return word.starts_with("00-database-") || word.starts_with("00database");
}

bool NamesDictionary(std::string_view word) { return word == "00-database-short" || word == "00databaseshort"; }

// 00-database-short's text without its headword line, its white space runs as one space.
std::string DictionaryName(std::string_view text) {
  const size_t line_end = text.find('\n');
  // Only a text that starts with such a headword loses its first line; a text of a single line is
  // kept whole, as nothing would be left of it.
  if (DescribesDictionary(text) && line_end != std::string_view::npos) text.remove_prefix(line_end + 1);
  std::string name;
  for (const char c : WithoutTrailingSpace(text)) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!space) {
      name += c;
    } else if (!name.empty() && name.back() != ' ') {
      name += ' ';
    }
  }
  return name;
}

struct IndexLine {
  std::string_view word;
  uint64_t offset;
  uint64_t length;
};

IndexLine ReadLine(std::string_view line, const std::string& place) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::vector<std::string_view> fields = Fields(line);
  if (fields.size() != 3 && fields.size() != 4) FailSource(place + ": not \"word TAB offset TAB length\"");
  const std::optional<uint64_t> offset = Base64Number(fields[1]), length = Base64Number(fields[2]);
  if (!offset) FailSource(place + ": the offset '" + std::string(fields[1]) + "' is no base 64 number");
  if (!length) FailSource(place + ": the length '" + std::string(fields[2]) + "' is no base 64 number");
  const std::string_view word = fields.size() == 4 ? fields[3] : fields[0];
  RequireWord(word, place);
  return {word, *offset, *length};
}

}  // namespace

SourceInfo ReadDictd(const std::filesystem::path& index_file, const EntrySink& sink) {
  const std::string index_name = FileName(index_file);
  const std::string index = ReadWholeFile(index_file, SIZE_MAX);
  std::filesystem::path dict_file = std::filesystem::path(index_file).replace_extension(".dict");
  std::error_code error;
  if (!std::filesystem::exists(dict_file, error)) dict_file += ".dz";
  if (!std::filesystem::exists(dict_file, error)) {
    // dict_file ends in .dict.dz by now, so dropping its last extension gives back the plain name
    // for the message.
    FailSource(index_name + ": neither " + FileName(std::filesystem::path(dict_file).replace_extension()) + " nor " +
               FileName(dict_file) + " beside it");
  }
  const std::string dict_name = FileName(dict_file);
  const std::unique_ptr<DictData> dict = OpenDictData(dict_file);
  SourceInfo info;
  std::string_view rest = index;
  for (size_t line_number = 1; !rest.empty(); ++line_number) {
    // The last line may lack its line end: find then gives npos, and min takes the rest.
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string place = index_name + ": line " + std::to_string(line_number);
    const IndexLine line = ReadLine(rest.substr(0, end), place);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.offset > dict->size()) FailSource(place + ": offset past the end of " + dict_name);
    // Subtracting avoids the overflow that offset + length could have. With 100 bytes of data,
    // offset 90 and length 20 fail because 20 is more than 10.
    if (line.length > dict->size() - line.offset) FailSource(place + ": its text runs past the end of " + dict_name);
    // Checked before the read, so that a huge length in the index is not allocated.
    if (line.length > MaxStoredMeaning) {
      FailSource(place + ": a text of " + std::to_string(line.length) + " bytes, more than the " +
                 std::to_string(MaxStoredMeaning) + " an entry may hold");
    }
    const std::string text = dict->Read(line.offset, static_cast<size_t>(line.length));
    const std::string_view meaning = WithoutTrailingSpace(text);
    RequireMeaning(meaning, place);
    // These lines pass the same checks as words but are neither handed on nor counted; if the name
    // is given twice, the last one stays.
    if (DescribesDictionary(line.word)) {
      if (NamesDictionary(line.word)) info.name = DictionaryName(meaning);
      continue;
    }
    sink(SourceEntry{{std::string(line.word)}, std::string(meaning), place});
    ++info.entries;
  }
  return info;
}

}  // namespace sarovin::tools
