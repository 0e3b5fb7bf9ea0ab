#pragma once
// Every source's entries gathered into the dictionary's headwords. Each word is checked against
// what a line of the index holds: code page 874 text, no control character, at most 40 bytes; a
// word that does not fit is left out and counted by its reason. A word that is already a headword
// adds its meaning to that headword's, in source order. The headwords keep the order in which they
// first came, or are put in Thai dictionary order.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "data/HeadwordIndex.h"
#include "tools/Glossary.h"
#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// The longest meaning of a headword, its sources' meanings joined, in UTF-16 units with a line break
// counting 2 (so, for code page 874 text, in its bytes with CR LF line breaks): 1 Mi. The window
// shows a meaning up to this length without keeping the user waiting.
inline constexpr size_t MaxMeaningLength = 1'048'576;

enum class LeftOutReason { Empty, ControlCharacter, OutsideCodePage, TooLong };
inline constexpr size_t kLeftOutReasons = 4;

// "empty", "... code page 874 cannot hold", ...: what the summary says of the words left out.
std::string_view DescribeReason(LeftOutReason reason);

struct LeftOutWords {
  size_t count = 0;
  std::vector<std::string> examples;  // the first few, each its place and the word: words.csv:4 "日本"
};

class EntryCollection {
 public:
  static constexpr size_t kExamples = 3;

  // Past `most_headwords` headwords an entry fails: by default the most lines the index holds.
  explicit EntryCollection(size_t most_headwords = HeadwordSlotLimit);
  // The set of headwords finds their text through this object.
  EntryCollection(const EntryCollection&) = delete;
  EntryCollection& operator=(const EntryCollection&) = delete;

  // Room for this many bytes of meanings, taken at once rather than grown step by step: each step
  // copies every meaning before it into memory new to the process.
  void ReserveMeanings(size_t bytes) { meaning_bytes_.reserve(bytes); }

  // The entries of the sources one after the other, each source numbered from 0 in that order.
  // Throws SourceFailure, naming the entry's place, for a meaning that is not UTF-8, holds a control
  // character other than a line break or a TAB, or makes its headword's meaning longer than
  // MaxMeaningLength, and for a headword past the most.
  void Add(SourceEntry&& entry, uint32_t source);

  size_t HeadwordCount() const { return headwords_.size(); }
  // The words that joined a headword already there.
  size_t MergedCount() const { return merged_; }
  const std::array<LeftOutWords, kLeftOutReasons>& LeftOut() const { return left_out_; }
  size_t LeftOutCount() const;

  // Puts the headwords in Thai dictionary order, by ICU's collation for Thai. Throws
  // std::runtime_error when ICU has none.
  void SortInThaiOrder();

  // Each headword in order with its meaning: its meanings in the order they came, a blank line
  // between them. With `headings` (a name for each source), each meaning starts with a line that
  // names its source, in brackets.
  void ForEachEntry(const std::vector<std::string>& headings, const std::function<void(const GlossaryEntry&)>& entry) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Headword {
    uint32_t at;  // in headword_bytes_
    uint8_t size;
    uint32_t first_piece;
    uint32_t last_piece;
    size_t length;  // of the meanings joined, as MaxMeaningLength counts
  };
  struct Piece {
    uint64_t at;  // in meaning_bytes_
    uint32_t size;
    uint32_t source;
    uint32_t next = kNone;
  };
  // The set of headwords holds their numbers and finds them by their text too.
  struct HeadwordHash {
    using is_transparent = void;
    const EntryCollection* collection;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    size_t operator()(uint32_t headword) const { return (*this)(collection->Text(headword)); }
  };
  struct SameHeadword {
    using is_transparent = void;
    const EntryCollection* collection;
    std::string_view Of(std::string_view text) const { return text; }
    std::string_view Of(uint32_t headword) const { return collection->Text(headword); }
    bool operator()(const auto& a, const auto& b) const { return Of(a) == Of(b); }
  };

  std::string_view Text(uint32_t headword) const {
    return std::string_view(headword_bytes_).substr(headwords_[headword].at, headwords_[headword].size);
  }
  void AddWord(std::string_view word, const SourceEntry& entry, uint64_t meaning_at, size_t meaning_length, uint32_t source);
  void LeaveOut(LeftOutReason reason, std::string example);

  size_t most_headwords_;
  std::string headword_bytes_;
  std::string meaning_bytes_;
  std::vector<Headword> headwords_;
  std::vector<Piece> pieces_;
  std::unordered_set<uint32_t, HeadwordHash, SameHeadword> known_;
  std::vector<uint32_t> order_;  // empty: the order of first coming
  std::array<LeftOutWords, kLeftOutReasons> left_out_;
  size_t merged_ = 0;
};

}  // namespace sarovin::tools
