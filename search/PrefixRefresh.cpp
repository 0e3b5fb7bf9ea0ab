/*
 * Answers a search text with a single pass over the headword table that gathers the matching slots
 * and the keys for their next bytes together. An empty text skips the pass and takes all slot
 * numbers with the fixed start keys. Both ways build their header through CountedList, which the
 * near-match search uses too.
 */
#include "search/PrefixRefresh.h"

#include <cstring>
#include <numeric>
#include <string>
#include <utility>

namespace sarovin {
namespace {

constexpr std::array<int, 40> kStartKeyNumbers = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 18, 19, 20, 21, 79, 22, 23,
    24, 25, 27, 28, 29, 30, 31, 32, 42, 33, 34, 35, 37, 38, 40, 45, 46, 47, 48, 49};

NextKeyFlags MakeStartKeys() {
  NextKeyFlags keys{};
  // b79 sets entry 78, for example; the order of the numbers does not matter.
  for (int number : kStartKeyNumbers) keys[static_cast<size_t>(number - 1)] = true;
  return keys;
}

ListRows PrefixList(std::vector<uint16_t> rows) {
  static const ThaiText kFoundBefore = ThaiFromUtf8("พบคำศัพท์จำนวน ");
  static const ThaiText kNotFound = ThaiFromUtf8("ไม่พบคำศัพท์ที่ท่านค้นหา");
  return CountedList(std::move(rows), kFoundBefore, kNotFound);
}

bool BeginsWith(std::string_view headword, std::string_view text) {
  // The size test comes first, as it keeps memcmp within a headword shorter than the text.
  return headword.size() >= text.size() && std::memcmp(headword.data(), text.data(), text.size()) == 0;
}

PrefixRefresh WholeTable() {
  std::vector<uint16_t> rows(HeadwordSlotCount);
  std::iota(rows.begin(), rows.end(), uint16_t{1});
  return {PrefixList(std::move(rows)), StartKeys()};
}

PrefixRefresh MatchesOf(const HeadwordTable& headwords, std::string_view text) {
  PrefixRefresh refresh{};
  std::vector<uint16_t> rows;
  rows.reserve(HeadwordSlotCount);
  for (int k = 1; k <= HeadwordSlotCount; ++k) {
    const std::string_view headword = headwords.Slot(k);
    if (!BeginsWith(headword, text)) continue;
    rows.push_back(static_cast<uint16_t>(k));
    // A headword equal to the text is listed but has no following byte to read.
    if (headword.size() == text.size()) continue;
    // A following byte that no key appends is listed but enables nothing.
    if (const int key = KeyNumberForByte(static_cast<unsigned char>(headword[text.size()]))) {
      refresh.keys[static_cast<size_t>(key - 1)] = true;
    }
  }
  refresh.list = PrefixList(std::move(rows));
  return refresh;
}

}  // namespace

ListRows CountedList(std::vector<uint16_t> rows, const ThaiText& found_before, const ThaiText& not_found) {
  static const ThaiText kFoundAfter = ThaiFromUtf8(" คำ");
  if (rows.empty()) return {not_found, {0}};
  // The header must be built before the rows are moved into the result, since it takes their
  // count.
  const ThaiText header = found_before + std::to_string(rows.size()) + kFoundAfter;
  return {header, std::move(rows)};
}

PrefixRefresh RefreshListAndKeysFor(const HeadwordTable& headwords, std::string_view text) {
  return text.empty() ? WholeTable() : MatchesOf(headwords, text);
}

const NextKeyFlags& StartKeys() {
  static const NextKeyFlags kStartKeys = MakeStartKeys();
  return kStartKeys;
}

}  // namespace sarovin
