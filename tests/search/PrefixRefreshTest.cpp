/*
 * Checks what a search text yields: the header, the listed slot numbers and the enabled keys. The
 * listing tests build a headword table with the fixture, pass Refresh a text in code page 874
 * bytes, and compare the result with literals or with values from the helpers here. Slots and keys
 * are numbered from 1, and a text that matches nothing gives the single row 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "search/PrefixRefresh.h"
#include "tests/search/HeadwordFixture.h"
#include "tests/support/StartKeyNumbers.h"

namespace sarovin {
namespace {

using fixture::Refresh;
using fixture::StartKeyNumbers;
using fixture::TableOf;
using fixture::TableWith;

ThaiText FoundHeader(size_t count) { return ThaiFromUtf8("พบคำศัพท์จำนวน " + std::to_string(count) + " คำ"); }

// Turns the flags into ascending key numbers, the form the case table uses: index 0 holds key 1,
// so key k is read at k - 1.
std::vector<int> EnabledKeyNumbers(const NextKeyFlags& keys) {
  std::vector<int> numbers;
  for (int k = 1; k <= ThaiKeyCount; ++k) {
    if (keys[static_cast<size_t>(k - 1)]) numbers.push_back(k);
  }
  return numbers;
}

std::vector<uint32_t> AllSlots() {
  std::vector<uint32_t> rows;
  for (int k = 1; k <= HeadwordSlotCount; ++k) rows.push_back(static_cast<uint32_t>(k));
  return rows;
}

// The bytes are spelled out, so this check does not lean on ThaiFromUtf8, which the other tests
// use for their expected header. The literal is cut around the digit because a hex escape takes in
// every hex digit that follows: \x201 would be one escape.
TEST(RefreshListAndKeysFor, HeaderBytesAreCodePage874WithAsciiDigits) {
  const auto table = TableOf({"\xA1"});
  // "พบคำศัพท์จำนวน " 1 " คำ"
  EXPECT_EQ(Refresh(table, "\xA1").list.header,
            "\xBE\xBA\xA4\xD3\xC8\xD1\xBE\xB7\xEC\xA8\xD3\xB9\xC7\xB9\x20" "1" "\x20\xA4\xD3");
}

TEST(RefreshListAndKeysFor, EmptyTextListsEverySlotAndEnablesTheStartKeys) {
  const auto partly_filled = TableOf({"\xA1\xD2", "", "\xC5\xD2"});
  const auto empty = TableOf({});
  // With two filled slots or none the result is the same, as an empty text lists empty slots too.
  for (const auto& table : {partly_filled, empty}) {
    const PrefixRefresh refresh = Refresh(table, "");
    EXPECT_EQ(refresh.list.header, FoundHeader(4359));
    EXPECT_EQ(refresh.list.rows.Materialised(), AllSlots());
    EXPECT_EQ(refresh.keys, StartKeys());
  }
}

TEST(StartKeys, AreTheKeysOfTheFortyInitialLetters) {
  const std::vector<int>& start = StartKeyNumbers();
  ASSERT_EQ(start.size(), 40u);
  for (int k = 1; k <= ThaiKeyCount; ++k) {
    const bool expected = std::find(start.begin(), start.end(), k) != start.end();
    EXPECT_EQ(StartKeys()[static_cast<size_t>(k - 1)], expected) << "key b" << k;
  }
}

struct PrefixCase {
  const char* name;
  std::string text;
  std::vector<uint32_t> rows;  // {0}: nothing matched
  std::vector<int> keys;
};

TEST(RefreshListAndKeysFor, ListsMatchingSlotsAndEnablesTheKeysOfTheNextBytes) {
  const std::string forty_mo(40, '\xC1');
  // In slot 10 the letter a is written \x61, since \xB0a would be read as one longer hex escape.
  const auto table = TableWith({
      {1, "\xA1\xD2"},              // กา
      {2, "\xA1\xD2\xA7"},          // กาง
      {3, "\xA1"},                  // ก
      {5, "\xA1\xD2\x20\xA2"},      // กา ข
      {6, "\xA1\xD2\xB8"},          // กาธ
      {7, "\xA1\xD2\xA7"},          // กาง again
      {8, "\xB0\xDA"},              // ฐ with phinthu, a byte no key appends
      {9, "\xB0\xED"},              // ฐ with nikhahit, a byte no key appends
      {10, "\xB0\x61"},             // ฐa
      {11, "\xA1\xE8\xD2"},         // ก่า
      {12, forty_mo},
      {13, "\xA2\xD2"},             // ขา
      {14, std::string(39, '\xC2') + "\xA1"},  // 39 times ย, then ก: the last byte enables b1
      {4359, "\xA1\xD2\xA1"},       // กาก, in the last slot
  });
  // A key comes from the byte right after the text in a matching headword. For A1 D2, slots 2 and
  // 7 go on with A7 (key 5), slot 5 with a space (44), slot 6 with B8 (79) and slot 4359 with A1
  // (1); slot 1 equals the text and adds none.
  const std::vector<PrefixCase> cases = {
      {"one byte: the vowel and the tone mark follow", "\xA1", {1, 2, 3, 5, 6, 7, 11, 4359}, {51, 64}},
      {"space enables b44, B8 enables b79", "\xA1\xD2", {1, 2, 5, 6, 7, 4359}, {1, 5, 44, 79}},
      {"a headword in two slots is listed twice; equal headwords enable nothing", "\xA1\xD2\xA7", {2, 7}, {}},
      {"only bytes no key appends follow", "\xB0", {8, 9, 10}, {}},
      {"marks in their own byte order", "\xA1\xE8\xD2", {11}, {}},
      {"marks in another byte order", "\xA1\xD2\xE8", {0}, {}},
      {"a headword that is a proper prefix of the text", "\xA1\xD2\xA7\xA7", {0}, {}},
      {"a text equal to a 40-byte headword", forty_mo, {12}, {}},
      {"41 bytes", forty_mo + "\xC1", {0}, {}},
      {"the 39-byte prefix of a 40-byte headword: its last byte follows", std::string(39, '\xC2'), {14}, {1}},
      {"far longer than any headword", std::string(1000, '\xC1'), {0}, {}},
      {"a headword holding the text further in does not match", "\xA2", {13}, {51}},
      {"nothing begins with a space", " ", {0}, {}},
  };
  for (const PrefixCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrefixRefresh refresh = Refresh(table, c.text);
    // The list {0} has one element, so its size cannot tell a miss from a single match.
    const bool found = c.rows != std::vector<uint32_t>{0};
    EXPECT_EQ(refresh.list.header, found ? FoundHeader(c.rows.size()) : ThaiFromUtf8("ไม่พบคำศัพท์ที่ท่านค้นหา"));
    EXPECT_EQ(refresh.list.rows.Materialised(), c.rows);
    EXPECT_EQ(EnabledKeyNumbers(refresh.keys), c.keys);
  }
}

TEST(RefreshListAndKeysFor, EmptySlotsNeverMatchAText) {
  const auto empty = TableOf({});
  // Byte 0 is included: that text is one zero byte long, not empty.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const PrefixRefresh refresh = Refresh(empty, std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(refresh.list.rows.Materialised(), std::vector<uint32_t>{0}) << "byte " << byte;
  }
}

}  // namespace
}  // namespace sarovin
