// The sorted view against the plain rules it stands in for: random tables from 1 to 100 000 slot_count,
// the classic 4359 among them, made of few letters so that beginnings are shared, headwords
// repeat, and some continue with a space or with a byte no key appends.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "search/WaveletMatrix.h"
#include "tests/search/HeadwordFixture.h"

namespace sarovin {
namespace {

using fixture::NearDistancesOf;
using fixture::Refresh;

// ก า ง ่ space ฺ (no key), and a byte below 0x80.
constexpr char kLetters[] = {'\xA1', '\xD2', '\xA7', '\xE8', ' ', '\xDA', 'a'};

std::string RandomHeadword(std::mt19937& random, int longest) {
  std::uniform_int_distribution<int> length(0, longest);
  std::discrete_distribution<int> letter({30, 25, 20, 10, 5, 5, 5});
  std::string text(static_cast<size_t>(length(random)), ' ');
  for (char& byte : text) byte = kLetters[letter(random)];
  return text;
}

std::shared_ptr<HeadwordTable> RandomTable(std::mt19937& random, int slot_count, int longest) {
  auto table = std::make_shared<HeadwordTable>();
  for (int k = 0; k < slot_count; ++k) table->AppendSlot(RandomHeadword(random, longest));
  return table;
}

// Texts to search: beginnings of headwords of the table (so that most find something), whole
// headwords, and random texts, some longer than any headword.
std::vector<std::string> SearchTexts(std::mt19937& random, const HeadwordTable& table, int count) {
  std::uniform_int_distribution<int> slot(1, table.FilledCount());
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    const std::string headword(table.Slot(slot(random)));
    std::uniform_int_distribution<size_t> cut(0, headword.size());
    texts.push_back(i % 3 == 0 ? headword : i % 3 == 1 ? headword.substr(0, cut(random)) : RandomHeadword(random, 44));
  }
  return texts;
}

// A random table of each size (headwords of up to `longest_small` bytes below 1000 slots, else
// `longest_large`), each searched for texts from SearchTexts: 40 of them, or `texts_large` past
// 20 000 slots, where a scan costs more.
template <typename Check>
void ForRandomTables(uint32_t seed, std::initializer_list<int> slot_counts, int longest_small, int longest_large,
                     int texts_large, Check check) {
  std::mt19937 random(seed);
  for (const int slot_count : slot_counts) {
    SCOPED_TRACE(slot_count);
    const auto table = RandomTable(random, slot_count, slot_count < 1000 ? longest_small : longest_large);
    for (const std::string& text : SearchTexts(random, *table, slot_count > 20000 ? texts_large : 40)) {
      SCOPED_TRACE("text '" + text + "'");
      check(table, text);
    }
  }
}

TEST(SortedView, ListsCountsAndEnablesAsTheScanOfEverySlot) {
  ForRandomTables(35, {1, 2, 7, 100, 4359, 20000, 100000}, 6, 12, 15,
                  [](const auto& table, const std::string& text) { Refresh(table, text); });
}

TEST(SortedView, FindsTheNearMatchesOfTheScanOfEverySlot) {
  ForRandomTables(36, {1, 7, 100, 4359, 100000}, 8, 16, 10,
                  [](const auto& table, const std::string& text) { NearDistancesOf(table, text); });
}

TEST(SortedView, KeepsEveryHeadwordOfAFortyByteTable) {
  auto table = std::make_shared<HeadwordTable>();
  for (int k = 0; k < 500; ++k) table->AppendSlot(std::string(40, static_cast<char>('\xA1' + k % 7)));
  Refresh(table, std::string(39, '\xA1'));
  Refresh(table, std::string(40, '\xA1'));
  Refresh(table, std::string(41, '\xA1'));
  NearDistancesOf(table, std::string(41, '\xA2'));
}

TEST(WaveletMatrix, GivesTheKthSmallestOfEveryStretch) {
  std::mt19937 random(37);
  for (const size_t size : {1, 2, 63, 64, 65, 1000}) {
    std::vector<uint32_t> values(size);
    std::uniform_int_distribution<uint32_t> value(0, size < 100 ? 5 : 1U << 20);
    for (uint32_t& v : values) v = value(random);
    const WaveletMatrix matrix(values, 21);
    std::uniform_int_distribution<size_t> position(0, size);
    for (int round = 0; round < 200; ++round) {
      size_t first = position(random);
      size_t last = position(random);
      if (first > last) std::swap(first, last);
      if (first == last) continue;
      std::vector<uint32_t> stretch(values.begin() + static_cast<ptrdiff_t>(first), values.begin() + static_cast<ptrdiff_t>(last));
      std::sort(stretch.begin(), stretch.end());
      for (size_t k = 0; k < stretch.size(); ++k) {
        ASSERT_EQ(matrix.KthSmallest(first, last, k), stretch[k]) << size << ": " << first << ".." << last << " k " << k;
      }
    }
  }
}

}  // namespace
}  // namespace sarovin
