/*
 * Turns a search text into the rows of the result list and the flags of the keys that can extend
 * it. RefreshListAndKeysFor takes one of three routes: the whole table for an empty text, runs of
 * the sorted view when one is passed, else a scan slot by slot. The last two must agree in rows
 * and keys, since the view can become ready between two searches. Each route passes its rows
 * through PrefixList, which puts the Thai header on them by way of CountedList.
 */
#include "search/PrefixRefresh.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace sarovin {
namespace {

constexpr std::array<int, 40> kStartKeyNumbers = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 18, 19, 20, 21, 79, 22, 23,
    24, 25, 27, 28, 29, 30, 31, 32, 42, 33, 34, 35, 37, 38, 40, 45, 46, 47, 48, 49};

// Key numbers count from 1 and flags from 0, so number 79 sets entry 78.
NextKeyFlags MakeStartKeys() {
  NextKeyFlags keys{};
  for (int number : kStartKeyNumbers) keys[static_cast<size_t>(number - 1)] = true;
  return keys;
}

ListRows PrefixList(RowSlots rows) {
  static const ThaiText kFoundBefore = ThaiFromUtf8("พบคำศัพท์จำนวน ");
  static const ThaiText kNotFound = ThaiFromUtf8("ไม่พบคำศัพท์ที่ท่านค้นหา");
  return CountedList(std::move(rows), kFoundBefore, kNotFound);
}

// The size test must come first: it keeps memcmp from reading past the end of a shorter headword.
bool BeginsWith(std::string_view headword, std::string_view text) {
  return headword.size() >= text.size() && std::memcmp(headword.data(), text.data(), text.size()) == 0;
}

// A following byte that no key appends is listed but enables nothing.
void EnableKeyOf(char following, NextKeyFlags& keys) {
  // Key number 0 means that no key appends the byte; it must be caught here, as key - 1 would fall
  // outside the array.
  if (const int key = KeyNumberForByte(static_cast<unsigned char>(following))) keys[static_cast<size_t>(key - 1)] = true;
}

PrefixRefresh WholeTable(const HeadwordTable& headwords) {
  return {PrefixList(RowSlots::FirstSlots(headwords.SlotCount())), StartKeys()};
}

// Every slot in slot order: the plain rule, used until the sorted view is there.
PrefixRefresh ScanOfEverySlot(const HeadwordTable& headwords, std::string_view text) {
  PrefixRefresh refresh{};
  std::vector<uint32_t> rows;
  for (int k = 1; k <= headwords.FilledCount(); ++k) {
    const std::string_view headword = headwords.Slot(k);
    if (!BeginsWith(headword, text)) continue;
    rows.push_back(static_cast<uint32_t>(k));
    // For the text "ab", the headword "ab" is listed but has no following byte, while "abc" also
    // enables the key of "c".
    if (headword.size() > text.size()) EnableKeyOf(headword[text.size()], refresh.keys);
  }
  refresh.list = PrefixList(RowSlots::Listed(std::move(rows)));
  return refresh;
}

// The matches lie together in the view, the text itself first, then one run for each byte that
// follows it: a search per run rather than a look at every match.
PrefixRefresh ThroughSortedView(const std::shared_ptr<const SortedHeadwords>& view, std::string_view text) {
  PrefixRefresh refresh{};
  const SortedRange matches = view->Beginning(text);
  size_t position = matches.first;
  while (position < matches.last && view->TextAt(position).size() == text.size()) ++position;
  // With "ab", "aba", "abac" and "abd" as matches of "ab", the loop looks at position 1, jumps to
  // 3 and ends at 4.
  while (position < matches.last) {
    EnableKeyOf(view->TextAt(position)[text.size()], refresh.keys);
    position = view->EndOfRun(matches, position, text.size());
  }
  refresh.list = PrefixList(RowSlots::InSlotOrder(view, matches));
  return refresh;
}

}  // namespace

ListRows CountedList(RowSlots rows, const ThaiText& found_before, const ThaiText& not_found) {
  static const ThaiText kFoundAfter = ThaiFromUtf8(" คำ");
  if (rows.empty()) return {not_found, RowSlots::Listed({0})};
  // The count must be read before the rows are moved into the result.
  const ThaiText header = found_before + std::to_string(rows.size()) + kFoundAfter;
  return {header, std::move(rows)};
}

PrefixRefresh RefreshListAndKeysFor(const HeadwordTable& headwords, const std::shared_ptr<const SortedHeadwords>& view,
                                    std::string_view text) {
  if (text.empty()) return WholeTable(headwords);
  return view ? ThroughSortedView(view, text) : ScanOfEverySlot(headwords, text);
}

const NextKeyFlags& StartKeys() {
  static const NextKeyFlags kStartKeys = MakeStartKeys();
  return kStartKeys;
}

}  // namespace sarovin
