/*
 * Checks the near-match search from the distance between two byte strings up to the rows and
 * header shown for a table. NearMatchDistance is the reference: fixed cases pin it down, and the
 * search is then compared with it on fixed and random headwords. Tables from TableOf go through
 * NearDistancesOf, which runs the search by scan and through the sorted view and expects both to
 * list the same rows. ListNearMatches turns the resulting distances into slot numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "search/NearMatch.h"
#include "tests/search/HeadwordFixture.h"

namespace sarovin {
namespace {

using fixture::NearDistancesOf;
using fixture::TableOf;

// The expected header is converted to code page bytes, because that is the form ListNearMatches
// returns.
ThaiText FoundNearHeader(size_t count) {
  return ThaiFromUtf8("พบคำศัพท์ที่ใกล้เคียงจำนวน " + std::to_string(count) + " คำ");
}

// The distance the search gives a headword: slot 1 of a table holding only that headword.
uint8_t SearchDistance(const std::string& text, const std::string& headword) {
  const auto table = TableOf({headword});
  const NearDistances distances = NearDistancesOf(table, text);
  // Distances are indexed from 0 and slots from 1, so slot 1 is at index 0.
  return distances[0];
}

struct DistanceCase {
  std::string text;
  std::string headword;
  std::string a, b;  // the text shorter or equal in length is a
  uint8_t distance;
};

// Leading bytes of a are skipped free, while leading bytes of b cost one each. "xab" to "abyz"
// drops the x, matches ab and adds y and z: 2. Swapping two neighbours is not a single edit, so
// ก่า and กา่ are 2 apart. With no byte in common the distance is the length of b, as 4 for "cart"
// and "xyzw".
TEST(NearMatchDistance, FollowsTheTableWithAFreeLeadingPartOfA) {
  const std::vector<DistanceCase> cases = {
      {"cat", "cart", "cat", "cart", 1},
      {"xab", "abyz", "xab", "abyz", 2},
      {"xab", "aby", "xab", "aby", 1},  // equal lengths: the text is a, its leading x is free
      {"aby", "xab", "aby", "xab", 2},  // ... and the headword's leading x is not
      {"\xA1\xC3\xC1", "\xA1\xC3\xC3\xC1", "\xA1\xC3\xC1", "\xA1\xC3\xC3\xC1", 1},  // กรม, กรรม
      {"\xE4\xA1", "\xE4\xA1\xE8", "\xE4\xA1", "\xE4\xA1\xE8", 1},                  // ไก, ไก่
      {"\xA1\xE8\xD2", "\xA1\xD2\xE8", "\xA1\xE8\xD2", "\xA1\xD2\xE8", 2},          // ก่า, กา่
      {"abcd", "abcd", "abcd", "abcd", 0},
      {"abcd", "", "", "abcd", 4},  // an empty a leaves column 0: the length of b
      {"cart", "c", "c", "cart", 3},
      {"cart", "xyzw", "cart", "xyzw", 4},
  };
  for (const DistanceCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "', headword '" + c.headword + "'");
    EXPECT_EQ(NearMatchDistance(c.a, c.b), c.distance);
    // The search is given text and headword as they come and must pick a and b itself, the text
    // being a when the lengths are equal.
    const uint8_t search_distance = SearchDistance(c.text, c.headword);
    if (c.distance <= MaxNearDistance) {
      EXPECT_EQ(search_distance, c.distance);
    } else {
      // Past the limit the exact value is left open; it only has to be one that is not listed.
      EXPECT_GT(search_distance, MaxNearDistance);
    }
  }
}

TEST(NearMatchDistance, TwoEmptyTextsAreEqual) { EXPECT_EQ(NearMatchDistance("", ""), 0); }

TEST(NearMatchDistance, AnEmptyAIsTheLengthOfB) {
  EXPECT_EQ(NearMatchDistance("", "ab"), 2);
  EXPECT_EQ(NearMatchDistance("", "\xA1\xD2\xA7"), 3);
}

// An empty slot holds no headword: the search never finds it near, whatever the text, although
// the distance from an empty text is the other text's length.
TEST(ComputeNearDistances, AnEmptySlotIsNearNoText) {
  // By length alone the first four texts would be 0, 1, 2 and 3 from the empty slot, all within
  // the limit; "abcd" at 4 is outside it anyway.
  for (const std::string text : {"", "a", "ab", "\xA1\xD2\xA7", "abcd"}) {
    SCOPED_TRACE("text '" + text + "'");
    EXPECT_GT(SearchDistance(text, ""), MaxNearDistance);
  }
}

TEST(ListNearMatches, AShortTextOverAPartlyFilledTableListsNoEmptySlot) {
  // "ab" is at 0, "b" and "abc" at 1, "xyzw" at 4. An empty slot would be at 2, the length of
  // "ab", and so would be listed if it were not excluded.
  const auto table = TableOf({"ab", "", "b", "xyzw", "", "abc"});  // slots 7 to 4359 stay empty too
  const NearDistances distances = NearDistancesOf(table, "ab");
  const ListRows list = ListNearMatches(distances);
  EXPECT_EQ(list.rows.Materialised(), (std::vector<uint32_t>{1, 3, 6}));
  EXPECT_EQ(list.header, FoundNearHeader(3));
}

TEST(NearMatchDistance, AcceptsTextsOfAnyLength) {
  const std::string long_a(300, 'x');
  EXPECT_EQ(NearMatchDistance(long_a, long_a), 0);
  EXPECT_EQ(NearMatchDistance(long_a, long_a + std::string(10, 'y')), 10);
  // No byte matches, so the distance is the length of b. 254 is still exact; the 900 below stays
  // at 255 and does not wrap to 132.
  EXPECT_EQ(NearMatchDistance(std::string(100, 'x'), std::string(254, 'y')), 254);
  EXPECT_EQ(NearMatchDistance("", std::string(255, 'y')), 255);
  EXPECT_EQ(NearMatchDistance("", std::string(1000, 'y')), 255);  // too far for a byte
  EXPECT_EQ(NearMatchDistance(std::string(600, 'x'), std::string(900, 'y')), 255);
}

TEST(ComputeNearDistances, TextsLongerThanAnyHeadword) {
  const std::string forty(40, '\xC1');
  const auto table = TableOf({forty});
  struct LongCase {
    std::string text;
    bool near;
    // Compared only when near is true; the other cases carry 0 as a filler.
    uint8_t distance;
  };
  // The headword is the shorter text here and therefore a, so extra bytes of the text are charged
  // at either end. Three are still near, a fourth is not.
  const std::vector<LongCase> cases = {
      {forty + "\xA1", true, 1},
      {"\xA1\xA1\xA1" + forty, true, 3},
      {forty + "\xA1\xA2\xA3", true, 3},
      {forty + "\xA1\xA2\xA3\xA4", false, 0},
      {std::string(5000, '\xC1'), false, 0},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.text.size());
    const NearDistances distances = NearDistancesOf(table, c.text);
    if (c.near) {
      EXPECT_EQ(distances[0], c.distance);
    } else {
      EXPECT_TRUE(std::all_of(distances.begin(), distances.end(), [](uint8_t d) { return d > MaxNearDistance; }));
      // Row 0 is no slot, since slots start at 1; it is the single empty row of a list without
      // matches.
      EXPECT_EQ(ListNearMatches(distances).rows.Materialised(), std::vector<uint32_t>{0});
    }
  }
}

std::string RandomText(std::mt19937& random, size_t length) {
  // Three letters, so that near matches are frequent; bytes above 0x7F as in Thai text.
  static constexpr char kLetters[] = {'\xA1', '\xC3', '\xC1'};
  std::uniform_int_distribution<int> letter(0, 2);
  std::string text;
  for (size_t i = 0; i < length; ++i) text += kLetters[letter(random)];
  return text;
}

TEST(ComputeNearDistances, AgreesWithTheTableUpToTheNearLimit) {
  std::mt19937 random(20240601);
  constexpr int kFilledSlots = 60;
  // Texts run past the 40 bytes of the longest headword. At 43 the gap can still be 3; at 44 and
  // 45 it is at least 4, so nothing may be near.
  for (size_t text_length = 0; text_length <= 45; ++text_length) {
    for (int round = 0; round < 3; ++round) {
      const std::string text = RandomText(random, text_length);
      // Mostly headwords of about the text's length; the rest of the table stays empty.
      std::uniform_int_distribution<int> offset(-4, 4);
      std::vector<std::string> headwords;
      for (int k = 0; k < kFilledSlots; ++k) {
        const int length = std::clamp(static_cast<int>(text_length) + offset(random), 0, MaxHeadwordLength);
        headwords.push_back(RandomText(random, static_cast<size_t>(length)));
      }
      const auto table = TableOf(headwords);
      const NearDistances distances = NearDistancesOf(table, text);
      // Slots beyond the 60 filled ones are checked too: they read as empty and must come out too
      // far.
      for (int k = 1; k <= HeadwordSlotCount; ++k) {
        const std::string headword(table->Slot(k));
        // The order of the arguments matters: "xab" and "aby" give 1 one way and 2 the other. On
        // equal lengths the text goes first, as in the search.
        const uint8_t expected = headword.size() < text.size() ? NearMatchDistance(headword, text)
                                                               : NearMatchDistance(text, headword);
        const uint8_t got = distances[static_cast<size_t>(k - 1)];
        if (expected <= MaxNearDistance && !headword.empty()) {
          ASSERT_EQ(got, expected) << "text '" << text << "' headword '" << headword << "'";
        } else {
          ASSERT_GT(got, MaxNearDistance) << "text '" << text << "' headword '" << headword << "'";
        }
      }
    }
  }
}

TEST(ListNearMatches, OrdersByDistanceThenSlot) {
  // 9 marks the slots that are too far. Slot 3 at 3 is the last distance listed and slot 7 at 4
  // the first left out. Slots 2 and 4359 tie at 1, slots 1 and 5 at 2, and ties come in slot
  // order.
  NearDistances distances(HeadwordSlotCount, 9);
  distances[5 - 1] = 2;
  distances[2 - 1] = 1;
  distances[9 - 1] = 0;
  distances[3 - 1] = 3;
  distances[1 - 1] = 2;
  distances[7 - 1] = 4;
  distances[4359 - 1] = 1;
  const ListRows list = ListNearMatches(distances);
  EXPECT_EQ(list.rows.Materialised(), (std::vector<uint32_t>{9, 2, 4359, 1, 5, 3}));
  EXPECT_EQ(list.header, FoundNearHeader(6));
}

TEST(ListNearMatches, SearchesATableFromTextToRows) {
  // "art" is at 1 because the c it lacks leads the longer text and is charged. "category" and
  // "xyzw" are out, which leaves 12 of the 14 slots.
  const auto table = TableOf({
      "category",  // 1: four bytes longer
      "cartel",    // 2: 2
      "cart",      // 3: 0
      "dart",      // 4: 1
      "car",       // 5: 1
      "cat",       // 6: 1
      "cart",      // 7: 0, the same headword again
      "tart",      // 8: 1
      "art",       // 9: 1
      "xyzw",      // 10: 4
      "carts",     // 11: 1
      "cord",      // 12: 2
      "ca",        // 13: 2
      "c",         // 14: 3
  });
  const NearDistances distances = NearDistancesOf(table, "cart");
  const ListRows list = ListNearMatches(distances);
  EXPECT_EQ(list.rows.Materialised(), (std::vector<uint32_t>{3, 7, 4, 5, 6, 8, 9, 11, 2, 12, 13, 14}));
  EXPECT_EQ(list.header, FoundNearHeader(12));
  // "พบคำศัพท์ที่ใกล้เคียงจำนวน " is 27 bytes, " คำ" 3.
  EXPECT_EQ(list.header.size(), 27u + 2u + 3u);
}

TEST(ListNearMatches, NothingNearGivesOneEmptyRow) {
  const auto table = TableOf({"cart", "dart"});
  // Eight bytes that match nothing are 8 away from either headword.
  const NearDistances distances = NearDistancesOf(table, "qqqqqqqq");
  const ListRows list = ListNearMatches(distances);
  EXPECT_EQ(list.header, ThaiFromUtf8("ไม่พบคำศัพท์ที่ใกล้เคียง"));
  EXPECT_EQ(list.rows.Materialised(), std::vector<uint32_t>{0});
}

}  // namespace
}  // namespace sarovin
