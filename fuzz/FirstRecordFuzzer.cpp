// Any bytes as the headwords of a dictionary, in rowid order: one a line, each byte one of four
// letters so that prefixes collide, cut at 40 bytes as lexova-build's headwords are. The first
// record of every prefix that the first-record table gives, by its rule (the row of the longest key
// that the text begins with, where that row's headword begins with the text), must be the lowest
// row whose headword begins with the text; the keys must be distinct and each row's key its
// shortest prefix that no earlier row begins.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/FirstRecordTable.h"
#include "fuzz/FuzzCheck.h"

namespace sarovin::fuzz {
namespace {

constexpr std::string_view kLetters = "\xA1\xA2\xD2\xE8";  // ก ข า and mai ek
constexpr size_t kLongestHeadword = 40;

std::vector<std::string> HeadwordsOf(std::string_view bytes) {
  std::vector<std::string> headwords(1);
  for (const char byte : bytes) {
    if (byte == '\n') {
      headwords.emplace_back();
    } else if (headwords.back().size() < kLongestHeadword) {
      headwords.back() += kLetters[static_cast<unsigned char>(byte) % kLetters.size()];
    }
  }
  return headwords;
}

std::optional<size_t> LowestRowBeginningWith(const std::vector<std::string>& headwords, std::string_view text) {
  for (size_t row = 0; row < headwords.size(); ++row) {
    if (headwords[row].starts_with(text)) return row;
  }
  return std::nullopt;
}

std::optional<size_t> RowFromKeys(const std::map<std::string, size_t>& keys, const std::vector<std::string>& headwords,
                                  std::string_view text) {
  for (size_t length = std::min(text.size(), kLongestHeadword); length > 0; --length) {
    const auto key = keys.find(std::string(text.substr(0, length)));
    if (key == keys.end()) continue;
    if (headwords[key->second].starts_with(text)) return key->second;
    return std::nullopt;
  }
  return std::nullopt;
}

size_t LongestEarlierCommonPrefix(const std::vector<std::string>& headwords, size_t row) {
  size_t longest = 0;
  for (size_t earlier = 0; earlier < row; ++earlier) {
    size_t common = 0;
    while (common < headwords[row].size() && common < headwords[earlier].size() &&
           headwords[row][common] == headwords[earlier][common]) {
      ++common;
    }
    longest = std::max(longest, common);
  }
  return longest;
}

}  // namespace
}  // namespace sarovin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  const std::vector<std::string> headwords =
      HeadwordsOf(std::string_view(reinterpret_cast<const char*>(data), std::min<size_t>(size, 4096)));
  const std::vector<std::string_view> views(headwords.begin(), headwords.end());
  const std::vector<std::uint8_t> lengths = sarovin::FirstRecordKeyLengths(views);
  Require(lengths.size() == headwords.size(), "a key length for every row");

  std::map<std::string, size_t> keys;
  for (size_t row = 0; row < headwords.size(); ++row) {
    const size_t longest = LongestEarlierCommonPrefix(headwords, row);
    const size_t expected = longest < headwords[row].size() ? longest + 1 : 0;
    Require(lengths[row] == expected, "each row's key is its shortest prefix that no earlier row begins");
    if (lengths[row] != 0) Require(keys.emplace(headwords[row].substr(0, lengths[row]), row).second, "distinct keys");
  }

  std::set<std::string> texts;
  for (const std::string& headword : headwords) {
    for (size_t length = 1; length <= headword.size(); ++length) {
      for (const char letter : kLetters) texts.insert(headword.substr(0, length) + letter);
      texts.insert(headword.substr(0, length));
    }
  }
  for (const std::string& text : texts) {
    Require(RowFromKeys(keys, headwords, text) == LowestRowBeginningWith(headwords, text),
            "the table's first record is the lowest row beginning with the text");
  }
  return 0;
}
