/*
 * Turns CSV bytes into dictionary entries handed to a sink one at a time. A reader takes the bytes
 * in blocks of any size through a state machine; ended fields gather into a record, the first
 * record that is not blank chooses the two columns, and each later one becomes an entry. Feed may
 * be called repeatedly, then Finish once, which closes a last record lacking a line end. Failures
 * throw as they are met, so the entries before a bad record have already reached the sink.
 */
#include "tools/sources/Csv.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "tools/Utf8Text.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

QString ColumnName(std::string_view cell) {
  return Utf8Text(cell).trimmed();
}

bool SameName(const QString& name, std::string_view other) {
  return name.compare(ColumnName(other), Qt::CaseInsensitive) == 0;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <size_t N>
std::string Listed(const std::string_view (&names)[N]) {
  std::string list;
  for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

struct ChosenColumns {
  size_t headword = 0;
  size_t meaning = 0;
};

// Finds a column in the header's cells, or fails naming the header's place.
class ColumnFinder {
 public:
  ColumnFinder(const std::vector<std::string>& cells, const std::string& place) : cells_(cells), place_(place) {}

  [[noreturn]] void Fail(const std::string& message) const { throw SourceFailure(place_ + ": " + message); }

  size_t Given(const std::string& column) const {
    // Digits always mean a position, so a column whose header is itself a number, such as "2024",
    // can be given only by its position.
    if (IsNumber(column)) {
      // Nine digits at most, so that std::stoul cannot overflow; a longer number becomes 0 and is
      // refused. With three cells, "3" gives index 2 and "4" fails.
      const size_t number = column.size() > 9 ? 0 : std::stoul(column);
      if (number == 0 || number > cells_.size()) {
        Fail("there is no column " + column + ": the header has " + std::to_string(cells_.size()) +
             " (columns count from 1)");
      }
      return number - 1;
    }
    const QString name = ColumnName(column);
    const auto found = std::find_if(cells_.begin(), cells_.end(), [&](const std::string& cell) { return SameName(name, cell); });
    if (found == cells_.end()) Fail("no column is named \"" + column + "\"; the header has " + Cells());
    return static_cast<size_t>(found - cells_.begin());
  }

  // The first column but `taken` that has one of the names.
  template <size_t N>
  size_t Named(const std::string_view (&names)[N], const std::string& what, const std::string& option,
               std::optional<size_t> taken = std::nullopt) const {
    // The header's order decides, not that of the names: in "thai,word" the column thai is taken
    // although word comes earlier in the list.
    for (size_t column = 0; column < cells_.size(); ++column) {
      if (column == taken) continue;
      const QString name = ColumnName(cells_[column]);
      if (std::any_of(std::begin(names), std::end(names), [&](std::string_view known) { return SameName(name, known); })) {
        return column;
      }
    }
    Fail("no column of the header (" + Cells() + ") is named as the " + what + "'s (" + Listed(names) +
         "); name it with " + option);
  }

 private:
  std::string Cells() const {
    std::string list;
    for (const std::string& cell : cells_) list += (list.empty() ? "\"" : ", \"") + cell + "\"";
    return list;
  }

  const std::vector<std::string>& cells_;
  const std::string& place_;
};

ChosenColumns ChooseColumns(const std::vector<std::string>& cells, const CsvColumns& columns, const std::string& place) {
  const ColumnFinder finder(cells, place);
  ChosenColumns chosen;
  chosen.headword = columns.headword.empty() ? finder.Named(kHeadwordColumnNames, "headword", "--headword-column")
                                             : finder.Given(columns.headword);
  chosen.meaning = columns.meaning.empty()
                       ? finder.Named(kMeaningColumnNames, "meaning", "--meaning-column", chosen.headword)
                       : finder.Given(columns.meaning);
  // Two given options can mean one column, say "1" and the first cell's name. Entry moves both
  // fields out and relies on the two being different.
  if (chosen.headword == chosen.meaning) {
    finder.Fail("the headword and the meaning are both in column " + std::to_string(chosen.headword + 1));
  }
  return chosen;
}

// A state machine fed the file a block at a time, so that a quoted field may run over a block's end.
class CsvReader {
 public:
  CsvReader(const std::filesystem::path& file, const CsvColumns& columns, const EntrySink& sink)
      : file_(file), columns_(columns), sink_(sink) {}

  void Feed(std::string_view bytes) {
    if (!start_checked_) bytes = SkipByteOrderMark(bytes);
    for (const char byte : bytes) Byte(byte);
  }

  SourceInfo Finish() {
    // Still unchecked means that fewer than three bytes came in all, too few for a mark, so they
    // are content. The flag is set first, or Feed would only hold them back again.
    if (!start_checked_) {
      start_checked_ = true;
      Feed(std::exchange(start_, {}));
    }
    if (state_ == State::Quoted) Fail(quote_line_, "the quoted field that starts here has no closing quote");
    // FieldStart with no fields occurs only right after a line end or in empty input. "a,b"
    // without a line end stops in Unquoted and "a," leaves one field behind, so both still get
    // their record.
    if (state_ != State::FieldStart || !fields_.empty()) EndRecord();
    if (!columns_chosen_) Fail(1, "the file has no header naming its columns");
    SourceInfo info;
    info.entries = entries_;
    return info;
  }

 private:
  enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };

  // The mark may be cut by the end of the first block: the first bytes wait until there are three.
  std::string_view SkipByteOrderMark(std::string_view bytes) {
    start_ += bytes;
    if (start_.size() < kByteOrderMark.size()) return {};
    start_checked_ = true;
    if (start_.starts_with(kByteOrderMark)) start_.erase(0, kByteOrderMark.size());
    // The returned view points into held_start_, which therefore has to outlive this call. It
    // covers the bytes kept back and the whole current block: blocks of 2 and 5 bytes give
    // nothing, then 7 bytes, or 4 after a mark.
    held_start_ = std::exchange(start_, {});
    return held_start_;
  }

  [[noreturn]] void Fail(size_t line, const std::string& message) const {
    throw SourceFailure(LinePlace(file_, line) + ": " + message);
  }

  void Byte(char byte) {
    // CR LF counts as one line end, even when a block ends between the two; a CR alone ends a line
    // as well.
    if (after_cr_) {
      after_cr_ = false;
      if (byte == '\n') return;  // the CR has ended the line
    }
    switch (state_) {
      case State::FieldStart:
        if (byte == '"') {
          state_ = State::Quoted;
          quote_line_ = line_;
          return;
        }
        // The byte may itself be a separator, as in "a,,b"; the unquoted case then ends an empty
        // field and goes back to FieldStart.
        state_ = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted:
        if (!Separator(byte)) field_ += byte;
        return;
      case State::Quoted:
        if (byte == '"') {
          // Either the closing quote or the first of a doubled one: the next byte decides. At the
          // end of the input it counts as closing.
          state_ = State::QuoteInQuoted;
        } else if (byte == '\r' || byte == '\n') {
          field_ += '\n';
          NewLine(byte);
        } else {
          field_ += byte;
        }
        return;
      case State::QuoteInQuoted:
        if (byte == '"') {
          field_ += '"';
          state_ = State::Quoted;
        } else if (!Separator(byte)) {
          Fail(line_, "a quoted field ends, but more text follows its closing quote (a quote inside it is written twice)");
        }
        return;
    }
  }

  // A comma ends the field, a line end the record too.
  bool Separator(char byte) {
    if (byte == ',') {
      EndField();
    } else if (byte == '\n' || byte == '\r') {
      // EndRecord has to run before NewLine: it sets the next record's line to line_ + 1 while
      // line_ is still the line that ends here.
      EndRecord();
      NewLine(byte);
    } else {
      return false;
    }
    return true;
  }

  void NewLine(char byte) {
    ++line_;
    after_cr_ = byte == '\r';
  }

  void EndField() {
    fields_.push_back(std::move(field_));
    field_.clear();
    state_ = State::FieldStart;
  }

  void EndRecord() {
    EndField();
    // A line holding just "" is blank too, while a lone comma makes two empty fields and is a
    // record.
    const bool blank = fields_.size() == 1 && fields_[0].empty();
    if (!blank) columns_chosen_ ? Entry() : ReadHeader();
    fields_.clear();
    record_line_ = line_ + 1;
  }

  void ReadHeader() {
    if (!std::all_of(fields_.begin(), fields_.end(), IsUtf8)) Fail(record_line_, "the header is not valid UTF-8");
    columns_chosen_ = ChooseColumns(fields_, columns_, LinePlace(file_, record_line_));
  }

  void Entry() {
    // Just the chosen columns must be there: with indexes 0 and 2 a record needs three fields, and
    // further ones are ignored.
    const size_t needed = std::max(columns_chosen_->headword, columns_chosen_->meaning) + 1;
    if (fields_.size() < needed) {
      Fail(record_line_, "the record has " + std::to_string(fields_.size()) + " field(s); the headword and the meaning need " +
                             std::to_string(needed));
    }
    SourceEntry entry;
    entry.words.push_back(std::move(fields_[columns_chosen_->headword]));
    entry.meaning = std::move(fields_[columns_chosen_->meaning]);
    if (!IsUtf8(entry.words.front()) || !IsUtf8(entry.meaning)) Fail(record_line_, "the record is not valid UTF-8");
    entry.place = LinePlace(file_, record_line_);
    sink_(std::move(entry));
    ++entries_;
  }

  // The three references belong to the caller and must outlive the reader.
  const std::filesystem::path& file_;
  const CsvColumns& columns_;
  const EntrySink& sink_;
  bool start_checked_ = false;
  std::string start_;
  std::string held_start_;
  State state_ = State::FieldStart;
  bool after_cr_ = false;
  size_t line_ = 1;
  size_t record_line_ = 1;
  size_t quote_line_ = 1;
  std::string field_;
  std::vector<std::string> fields_;
  std::optional<ChosenColumns> columns_chosen_;  // once the header is read
  size_t entries_ = 0;
};

}  // namespace

SourceInfo ReadCsv(const std::filesystem::path& file, const CsvColumns& columns, const EntrySink& sink) {
  CsvReader reader(file, columns, sink);
  ReadInBlocks(file, [&](std::string_view block) { reader.Feed(block); });
  return reader.Finish();
}

SourceInfo ReadCsvText(std::string_view text, const std::filesystem::path& file, const CsvColumns& columns,
                       const EntrySink& sink) {
  CsvReader reader(file, columns, sink);
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace sarovin::tools
