/*
 * Gathers headwords and their meanings into flat byte buffers and hands them back as finished
 * entries. Add checks a meaning, appends it once to the meaning buffer and passes each word to
 * AddWord, which makes a headword or chains a further Piece onto a known one, so the words of one
 * entry share the same bytes. SortInThaiOrder only fills a list of headword numbers and moves no
 * headword, so it belongs after the last Add and before ForEachEntry. ForEachEntry then follows
 * each headword's chain and joins the text with CR LF line ends.
 */
#include "tools/EntryCollection.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "data/ThaiText.h"
#include "tools/Utf8Text.h"

namespace sarovin::tools {
namespace {

// TAB and the line break fall in these ranges too: a headword may hold neither, while
// CheckedMeaningLength lets both through before it asks here.
bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

std::string CodePoint(char16_t unit) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(unit));
  return name;
}

// The word as a summary shows it: a control character by its code point.
std::string Shown(const QString& word) {
  QString shown;
  for (const QChar character : word) {
    shown += IsControl(character.unicode()) ? QString::fromLatin1(CodePoint(character.unicode())) : QString(character);
  }
  return shown.toStdString();
}

// Why the word cannot be a line of the index, if it cannot.
std::optional<LeftOutReason> Misfit(const QString& word, const ThaiText& thai) {
  // The order of the tests picks the reason that is counted when several hold: a word with both a
  // TAB and a Japanese character counts as ControlCharacter.
  if (word.isEmpty()) return LeftOutReason::Empty;
  if (std::any_of(word.begin(), word.end(), [](QChar c) { return IsControl(c.unicode()); })) {
    return LeftOutReason::ControlCharacter;
  }
  // Converting to the code page and back must give the same text; a character lost on the way
  // shows as a difference. The length comes last, since a byte count says something only about
  // text that came through whole.
  if (ToUnicode(thai) != word) return LeftOutReason::OutsideCodePage;
  if (thai.size() > static_cast<size_t>(MaxHeadwordLength)) return LeftOutReason::TooLong;
  return std::nullopt;
}

// The meaning's length as MaxMeaningLength counts it, once it is known to be text the window shows.
size_t CheckedMeaningLength(const SourceEntry& entry) {
  bool valid = false;
  const QString text = Utf8Text(entry.meaning, &valid);
  if (!valid) throw SourceFailure(entry.place + ": the meaning is not valid UTF-8");
  size_t breaks = 0;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit == u'\n') {
      ++breaks;
    } else if (unit != u'\t' && IsControl(unit)) {
      // A CR is refused here as well, so a stored meaning breaks its lines with LF alone and
      // AppendWithCrLf cannot produce CR CR LF.
      throw SourceFailure(entry.place + ": the meaning has the control character " + CodePoint(unit));
    }
  }
  // Counted in UTF-16 units, so a character outside the first plane counts 2. "ab\ncd" is 5 units
  // and 1 break, 6 in all, as it will be once the break is CR LF.
  return static_cast<size_t>(text.size()) + breaks;
}

constexpr size_t kBlankLineLength = 4;  // CR LF CR LF

// The meaning box's line end is CR LF.
void AppendWithCrLf(std::string& to, std::string_view text) {
  // Each round moves the text up to the next LF and drops it from the view; what follows the last
  // LF is appended after the loop, and may be empty.
  for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    to.append(text.substr(0, end)).append("\r\n");
    text.remove_prefix(end + 1);
  }
  to.append(text);
}

// ICU can fall back to its root rules with a mere warning, which U_FAILURE does not count, so the
// order of two words is tried as well.
std::unique_ptr<icu::Collator> ThaiCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("th"), status));
  // Without its Thai rules ICU would put a leading vowel (เ) after every consonant instead of by the
  // consonant it precedes.
  if (U_FAILURE(status) || collator->compare(icu::UnicodeString::fromUTF8("เก"), icu::UnicodeString::fromUTF8("ขา")) >= 0) {
    throw std::runtime_error("ICU has no Thai collation here (it puts \"เก\" after \"ขา\"), so the headwords cannot be put in Thai order");
  }
  return collator;
}

}  // namespace

std::string_view DescribeReason(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::Empty:
      return "empty";
    case LeftOutReason::ControlCharacter:
      return "with a control character";
    case LeftOutReason::OutsideCodePage:
      return "with a character that code page 874 (Thai) cannot hold";
    // The limit is spelled out in this text, apart from the MaxHeadwordLength that Misfit tests,
    // so the two have to change together.
    case LeftOutReason::TooLong:
      return "longer than 40 bytes in code page 874";
  }
  return {};
}

EntryCollection::EntryCollection(size_t most_headwords)
    : most_headwords_(most_headwords), known_(0, HeadwordHash{this}, SameHeadword{this}) {}

size_t EntryCollection::LeftOutCount() const {
  // The size_t{0} sets the type of the running sum; a plain 0 would carry it in an int.
  return std::accumulate(left_out_.begin(), left_out_.end(), size_t{0},
                         [](size_t sum, const LeftOutWords& words) { return sum + words.count; });
}

void EntryCollection::Add(SourceEntry&& entry, uint32_t source) {
  const size_t meaning_length = CheckedMeaningLength(entry);
  const uint64_t meaning_at = meaning_bytes_.size();
  const size_t pieces_before = pieces_.size();
  // Appended before the words are looked at, because each Piece refers to the meaning by its
  // offset and size here.
  meaning_bytes_ += entry.meaning;
  if (entry.words.empty()) LeaveOut(LeftOutReason::Empty, entry.place);
  for (const std::string& word : entry.words) AddWord(word, entry, meaning_at, meaning_length, source);
  // Cutting the buffer back is possible only because no new Piece points into the tail.
  if (pieces_.size() == pieces_before) meaning_bytes_.resize(meaning_at);  // no headword took it
}

void EntryCollection::AddWord(std::string_view word, const SourceEntry& entry, uint64_t meaning_at,
                              size_t meaning_length, uint32_t source) {
  const QString unicode = Utf8Text(word);
  const ThaiText thai = ToThai(unicode);
  if (const std::optional<LeftOutReason> misfit = Misfit(unicode, thai)) {
    std::string example = entry.place + " \"" + Shown(unicode) + "\"";
    if (*misfit == LeftOutReason::TooLong) example += " (" + std::to_string(thai.size()) + " bytes)";
    LeaveOut(*misfit, std::move(example));
    return;
  }
  // The number the new piece will have once it is pushed at the end; nothing may be pushed to
  // pieces_ in between.
  const uint32_t piece = static_cast<uint32_t>(pieces_.size());
  const auto known = known_.find(std::string_view(thai));
  if (known == known_.end()) {
    // Tested only for a new headword, so a full collection still takes further meanings for the
    // headwords it has.
    if (headwords_.size() == most_headwords_) {
      const std::string most = std::to_string(most_headwords_);
      throw SourceFailure(entry.place + ": more than " + most + " headwords; the index holds " + most);
    }
    if (meaning_length > MaxMeaningLength) {
      throw SourceFailure(entry.place + ": the meaning is " + std::to_string(meaning_length) +
                          " characters long (a line break counting 2); a meaning holds at most " +
                          std::to_string(MaxMeaningLength));
    }
    // The size fits its uint8_t because Misfit has already turned away longer words. The first
    // piece is also the last until another meaning joins.
    headwords_.push_back({static_cast<uint32_t>(headword_bytes_.size()), static_cast<uint8_t>(thai.size()), piece, piece,
                          meaning_length});
    headword_bytes_ += thai;
    // Last of the three steps: the set hashes the number by reading the headword's text, which
    // needs both the record and its bytes in place.
    known_.insert(static_cast<uint32_t>(headwords_.size() - 1));
  } else {
    Headword& headword = headwords_[*known];
    ++merged_;
    // A word given twice in one entry adds its meaning once (the same place and size are the same
    // bytes: every other meaning lies elsewhere or is empty).
    const Piece& last = pieces_[headword.last_piece];
    // Looking at the last piece is enough, since the words of one entry are added in a row.
    // Returning here leaves the chain and pieces_ untouched.
    if (last.at == meaning_at && last.size == entry.meaning.size()) return;
    // Meanings of 10 and 20 characters come to 10 + 4 + 20 = 34.
    headword.length += kBlankLineLength + meaning_length;
    if (headword.length > MaxMeaningLength) {
      throw SourceFailure(entry.place + ": the meanings of \"" + std::string(word) + "\" come to " +
                          std::to_string(headword.length) + " characters with this one (a line break counting 2); a meaning holds at most " +
                          std::to_string(MaxMeaningLength));
    }
    pieces_[headword.last_piece].next = piece;
    headword.last_piece = piece;
  }
  pieces_.push_back({meaning_at, static_cast<uint32_t>(entry.meaning.size()), source});
}

void EntryCollection::LeaveOut(LeftOutReason reason, std::string example) {
  LeftOutWords& words = left_out_[static_cast<size_t>(reason)];
  ++words.count;
  // The count goes on after the examples are full, which is how PrintLeftOut knows that there are
  // more.
  if (words.examples.size() < kExamples) words.examples.push_back(std::move(example));
}

// By collation keys, each made once: comparing two keys is a byte comparison, where comparing two
// strings through the collator redoes ICU's work on every comparison. Equal keys fall back to bytes
// so that the order is one.
void EntryCollection::SortInThaiOrder() {
  const std::unique_ptr<icu::Collator> collator = ThaiCollator();
  std::string keys;
  std::vector<size_t> key_ends;
  key_ends.reserve(headwords_.size());
  for (uint32_t headword = 0; headword < headwords_.size(); ++headword) {
    const QString text = ToUnicode(Text(headword));
    const icu::UnicodeString unicode(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    const size_t start = keys.size();
    // Most of the work is one call: 64 bytes are tried first, and getSortKey returns the length it
    // needs even when that is more. A key of 90 bytes is made a second time with room for 90; one
    // of 20 has its spare 44 bytes cut off below.
    keys.resize(start + 64);
    int32_t length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(keys.data() + start), 64);
    if (length > 64) {
      keys.resize(start + static_cast<size_t>(length));
      length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(keys.data() + start), length);
    }
    keys.resize(start + static_cast<size_t>(length));
    key_ends.push_back(keys.size());
  }
  // A key runs from the end of the one before it to its own end: with ends 20 and 50, headword 1
  // has bytes 20 to 49.
  const auto key = [&](uint32_t headword) {
    const size_t start = headword == 0 ? 0 : key_ends[headword - 1];
    return std::string_view(keys).substr(start, key_ends[headword] - start);
  };
  order_.resize(headwords_.size());
  std::iota(order_.begin(), order_.end(), uint32_t{0});
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    const int comparison = key(a).compare(key(b));
    // No two headwords have the same text, so the fallback leaves no ties and the result does not
    // depend on std::sort being unstable.
    return comparison != 0 ? comparison < 0 : Text(a) < Text(b);
  });
}

void EntryCollection::ForEachEntry(const std::vector<std::string>& headings,
                                   const std::function<void(const GlossaryEntry&)>& entry) const {
  // One entry is refilled for every headword, so the callback must copy whatever it keeps beyond
  // its call.
  GlossaryEntry written;
  const auto write = [&](uint32_t headword) {
    written.headword = Text(headword);
    written.meaning.clear();
    for (uint32_t piece = headwords_[headword].first_piece; piece != kNone; piece = pieces_[piece].next) {
      const std::string_view meaning = std::string_view(meaning_bytes_).substr(pieces_[piece].at, pieces_[piece].size);
      // Skipped before the separator and the heading, so an empty meaning leaves neither a stray
      // blank line nor a heading with nothing under it.
      if (meaning.empty()) continue;
      if (!written.meaning.empty()) written.meaning += "\r\n\r\n";
      // Indexed by the source number given to Add, so headings, when not empty, needs a name for
      // every number used.
      if (!headings.empty()) written.meaning += "[" + headings[pieces_[piece].source] + "]\r\n";
      AppendWithCrLf(written.meaning, meaning);
    }
    entry(written);
  };
  if (order_.empty()) {
    for (uint32_t headword = 0; headword < headwords_.size(); ++headword) write(headword);
  } else {
    for (const uint32_t headword : order_) write(headword);
  }
}

}  // namespace sarovin::tools
