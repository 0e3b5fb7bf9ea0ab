#include "PrefixRefresh.h"

#include <cstring>
#include <numeric>
#include <string>

namespace sarovin {
namespace {

constexpr std::array<int, 40> kStartKeyNumbers = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 18, 19, 20, 21, 79, 22, 23,
    24, 25, 27, 28, 29, 30, 31, 32, 42, 33, 34, 35, 37, 38, 40, 45, 46, 47, 48, 49};

NextKeyFlags MakeStartKeys() {
  NextKeyFlags keys{};
  for (int number : kStartKeyNumbers) keys[static_cast<size_t>(number - 1)] = true;
  return keys;
}

ThaiText FoundHeader(size_t count) {
  static const ThaiText kBefore = ThaiFromUtf8("พบคำศัพท์จำนวน ");
  static const ThaiText kAfter = ThaiFromUtf8(" คำ");
  return kBefore + std::to_string(count) + kAfter;
}

const ThaiText& NotFoundHeader() {
  static const ThaiText kHeader = ThaiFromUtf8("ไม่พบคำศัพท์ที่ท่านค้นหา");
  return kHeader;
}

bool BeginsWith(std::string_view headword, std::string_view text) {
  return headword.size() >= text.size() && std::memcmp(headword.data(), text.data(), text.size()) == 0;
}

PrefixRefresh WholeTable() {
  PrefixRefresh refresh{{FoundHeader(HeadwordSlotCount), std::vector<uint16_t>(HeadwordSlotCount)}, StartKeys()};
  std::iota(refresh.list.rows.begin(), refresh.list.rows.end(), uint16_t{1});
  return refresh;
}

PrefixRefresh MatchesOf(const HeadwordTable& headwords, std::string_view text) {
  PrefixRefresh refresh{};
  std::vector<uint16_t>& rows = refresh.list.rows;
  rows.reserve(HeadwordSlotCount);
  for (int k = 1; k <= HeadwordSlotCount; ++k) {
    const std::string_view headword = headwords.Slot(k);
    if (!BeginsWith(headword, text)) continue;
    rows.push_back(static_cast<uint16_t>(k));
    if (headword.size() == text.size()) continue;
    // A following byte that no key appends is listed but enables nothing.
    if (const int key = KeyNumberForByte(static_cast<unsigned char>(headword[text.size()]))) {
      refresh.keys[static_cast<size_t>(key - 1)] = true;
    }
  }
  if (rows.empty()) {
    refresh.list = {NotFoundHeader(), {0}};
  } else {
    refresh.list.header = FoundHeader(rows.size());
  }
  return refresh;
}

}  // namespace

PrefixRefresh RefreshListAndKeysFor(const HeadwordTable& headwords, std::string_view text) {
  return text.empty() ? WholeTable() : MatchesOf(headwords, text);
}

const NextKeyFlags& StartKeys() {
  static const NextKeyFlags kStartKeys = MakeStartKeys();
  return kStartKeys;
}

}  // namespace sarovin
