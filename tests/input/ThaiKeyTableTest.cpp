/*
 * Compares the key table with a hand-written picture of the keyboard: place, size, byte, kind,
 * parent and tab order of the keys. The grid ties key numbers to cells and characters, while other
 * tests state the tab sequences and the bytes without a key as separate lists. Lookup is checked
 * both by number and by byte, over the full byte range. Adding or moving a key therefore means
 * changing several of these expectations together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "data/ThaiText.h"
#include "input/ThaiKeyTable.h"

namespace sarovin {
namespace {

constexpr int kRows = 6;
constexpr int kColumns = 14;

// A step of 32 leaves a gap of 4 between keys of 28. The last row starts at 78 + 160 = 238 and the
// last column at 246 + 416 = 662.
int RowTop(int row) { return 78 + 32 * row; }
int ColumnLeft(int column) { return 246 + 32 * column; }

struct GridCell {
  int number;        // 0: no key in this cell
  const char* utf8;  // the character the key appends
};

// The keyboard as the user sees it, row by row, left to right.
constexpr GridCell kGrid[kRows][kColumns] = {
    {{1, "ก"}, {2, "ข"}, {3, "ค"}, {4, "ฆ"}, {5, "ง"}, {6, "จ"}, {7, "ฉ"},
     {8, "ช"}, {9, "ซ"}, {10, "ฌ"}, {11, "ญ"}, {69, "๑"}, {74, "๖"}, {44, " "}},
    {{12, "ฎ"}, {13, "ฏ"}, {14, "ฐ"}, {15, "ฑ"}, {16, "ฒ"}, {17, "ณ"}, {18, "ด"},
     {19, "ต"}, {20, "ถ"}, {21, "ท"}, {79, "ธ"}, {70, "๒"}, {75, "๗"}, {0, ""}},
    {{22, "น"}, {23, "บ"}, {24, "ป"}, {25, "ผ"}, {26, "ฝ"}, {27, "พ"}, {28, "ฟ"},
     {29, "ภ"}, {30, "ม"}, {31, "ย"}, {32, "ร"}, {71, "๓"}, {76, "๘"}, {0, ""}},
    {{33, "ล"}, {34, "ว"}, {35, "ศ"}, {36, "ษ"}, {37, "ส"}, {38, "ห"}, {39, "ฬ"},
     {40, "อ"}, {41, "ฮ"}, {42, "ฤ"}, {43, "ฦ"}, {72, "๔"}, {77, "๙"}, {0, ""}},
    {{45, "เ"}, {46, "แ"}, {47, "โ"}, {48, "ใ"}, {49, "ไ"}, {50, "ะ"}, {51, "า"},
     {52, "\u0E33"}, {53, "ๅ"}, {54, "ฯ"}, {55, "ๆ"}, {73, "๕"}, {78, "๐"}, {0, ""}},
    {{56, "\u0E31"}, {57, "\u0E34"}, {58, "\u0E35"}, {59, "\u0E36"}, {60, "\u0E37"},
     {61, "\u0E47"}, {62, "\u0E4A"}, {63, "\u0E4B"}, {64, "\u0E48"}, {65, "\u0E49"},
     {66, "\u0E4C"}, {67, "\u0E38"}, {68, "\u0E39"}, {0, ""}},
};

// Key 52 and the thirteen numbers from 56 to 68, fourteen in all.
bool IsPictureKeyNumber(int number) { return number == 52 || (number >= 56 && number <= 68); }

TEST(ThaiKeyTable, KeysAreNumberedInTableOrder) {
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    EXPECT_EQ(KeyByNumber(number).number, number);
  }
}

TEST(ThaiKeyTable, EveryCellOfTheGridHoldsItsKeyAndCharacter) {
  // Collects each number once, so the final count fails if the grid leaves a key out or repeats
  // one in its place. The 84 cells less 5 empty ones make 79 keys.
  std::set<int> placed;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const GridCell& cell = kGrid[row][column];
      if (cell.number == 0) continue;
      SCOPED_TRACE(testing::Message() << "b" << cell.number);
      const ThaiKey& key = KeyByNumber(cell.number);
      EXPECT_EQ(key.left, ColumnLeft(column));
      EXPECT_EQ(key.top, RowTop(row));
      EXPECT_EQ(ThaiText(1, key.byte), ThaiFromUtf8(cell.utf8));
      placed.insert(cell.number);
    }
  }
  EXPECT_EQ(placed.size(), static_cast<std::size_t>(ThaiKeyCount));
}

// A byte shared by two keys would leave the lookup from byte to key without a single answer.
TEST(ThaiKeyTable, TheBytesAreDistinct) {
  std::set<char> bytes;
  for (const ThaiKey& key : ThaiKeyTable()) bytes.insert(key.byte);
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(ThaiKeyCount));
}

TEST(ThaiKeyTable, OnlyTheThirdRowFromBoToRoIsWider) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    // The left edges stay on the grid of 32, so the wider keys are 3 apart instead of 4.
    const bool wide = key.number >= 23 && key.number <= 32;
    EXPECT_EQ(key.width, wide ? 29 : 28);
    EXPECT_EQ(key.height, 28);
  }
}

TEST(ThaiKeyTable, PictureKeysAreSaraAmAndTheThirteenMarks) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    // Comparing the two conditions checks both directions: no listed key lacks the kind, and no
    // other key has it.
    EXPECT_EQ(key.kind == KeyKind::Picture, IsPictureKeyNumber(key.number));
  }
}

// Each parent's keys as Tab visits them: pairs of tab order and key number, by tab order.
std::vector<std::pair<int, int>> TabSequence(KeyParent parent) {
  std::vector<std::pair<int, int>> sequence;
  for (const ThaiKey& key : ThaiKeyTable()) {
    if (key.parent == parent) sequence.emplace_back(key.tab_order, key.number);
  }
  // Pairs sort by tab order first. Two keys with the same tab order would both stay in the list,
  // so a duplicate still breaks the comparison with the expected sequence.
  std::sort(sequence.begin(), sequence.end());
  return sequence;
}

TEST(ThaiKeyTable, TheFrameHoldsKoKaiAndThePictureKeysInTabOrderZeroToFourteen) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    EXPECT_EQ(key.parent == KeyParent::Frame, key.number == 1 || IsPictureKeyNumber(key.number)) << "b" << key.number;
  }
  // The frame counts its tab orders separately from the window: order 4 is key 66 here and key 2
  // in the window.
  const std::vector<std::pair<int, int>> expected = {
      {0, 1},   {1, 56},  {2, 57},  {3, 68},  {4, 66},  {5, 64},  {6, 67},  {7, 65},
      {8, 63},  {9, 60},  {10, 58}, {11, 59}, {12, 52}, {13, 62}, {14, 61},
  };
  EXPECT_EQ(TabSequence(KeyParent::Frame), expected);
}

// 0..3 are the search box, the entry panel, the search button and the frame; 56 and 68 the editing
// buttons.
TEST(ThaiKeyTable, WindowKeysLeaveTheTabPlacesOfTheOtherControlsFree) {
  // The tab order often runs against the numbering: places 14 to 24 visit keys 22 down to 12.
  const std::vector<std::pair<int, int>> expected = {
      {4, 2},   {5, 3},   {6, 5},   {7, 4},   {8, 9},   {9, 8},   {10, 7},  {11, 6},  {12, 11},
      {13, 10}, {14, 22}, {15, 21}, {16, 20}, {17, 19}, {18, 18}, {19, 17}, {20, 16}, {21, 15},
      {22, 14}, {23, 13}, {24, 12}, {25, 33}, {26, 32}, {27, 31}, {28, 30}, {29, 29}, {30, 28},
      {31, 27}, {32, 26}, {33, 25}, {34, 24}, {35, 23}, {36, 43}, {37, 42}, {38, 41}, {39, 40},
      {40, 39}, {41, 38}, {42, 37}, {43, 36}, {44, 35}, {45, 34}, {46, 55}, {47, 54}, {48, 53},
      {49, 51}, {50, 50}, {51, 49}, {52, 48}, {53, 47}, {54, 46}, {55, 45}, {57, 44}, {58, 74},
      {59, 69}, {60, 75}, {61, 70}, {62, 76}, {63, 71}, {64, 77}, {65, 72}, {66, 78}, {67, 73},
      {69, 79},
  };
  EXPECT_EQ(TabSequence(KeyParent::Window), expected);
}

TEST(ThaiKeyTable, KeysShowTheCharacterTheyAppendButTheSpaceKeyShowsAnUnderscore) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    if (key.number != 44) {
      EXPECT_EQ(key.FaceByte(), key.byte) << "b" << key.number;
    }
  }
  const ThaiKey& space = KeyByNumber(44);
  EXPECT_EQ(space.byte, ' ');
  EXPECT_EQ(space.FaceByte(), '_');
  // The lookup goes by the byte a key appends, not by the one it shows, so the underscore finds no
  // key.
  EXPECT_EQ(KeyNumberForByte('_'), 0);
}

TEST(ThaiKeyTable, SaraAmKeyAppendsOneByte) {
  EXPECT_EQ(KeyByNumber(52).byte, '\xD3');
  EXPECT_EQ(ThaiFromUtf8("\u0E33"), "\xD3");
}

// The space and the Thai block A1..F9 have keys, but for the two obsolete consonants, phinthu,
// the baht sign, the unassigned DB..DE, nikhahit, yamakkan and fongman; FA and FB lie above.
bool ByteHasKey(int byte) {
  if (byte == 0x20) return true;
  if (byte < 0xA1 || byte > 0xF9) return false;
  // A1 to F9 are 89 bytes. Taking away these 11 leaves 78, and the space makes 79, one for each
  // key.
  const bool without_key = byte == 0xA3 || byte == 0xA5 || (byte >= 0xDA && byte <= 0xDF) ||
                           (byte >= 0xED && byte <= 0xEF);
  return !without_key;
}

TEST(ThaiKeyTable, KeyNumberForByteFindsTheKeyOfEveryByteAndZeroForTheRest) {
  int keyed = 0;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
    const int number = KeyNumberForByte(static_cast<unsigned char>(byte));
    if (!ByteHasKey(byte)) {
      EXPECT_EQ(number, 0);
      continue;
    }
    ++keyed;
    // These two stop the test before a number out of range reaches KeyByNumber.
    ASSERT_GE(number, 1);
    ASSERT_LE(number, ThaiKeyCount);
    // Where char is signed, a Thai byte would be negative and never equal the counter, hence the
    // cast.
    EXPECT_EQ(static_cast<unsigned char>(KeyByNumber(number).byte), byte);
  }
  EXPECT_EQ(keyed, ThaiKeyCount);
}

TEST(ThaiKeyTable, BytesWithoutAKey) {
  // Mostly bytes at the edges of the keyed ranges: 0x1F and 0x21 lie on either side of the space,
  // 0xA0 just before A1 and 0xFA just after F9.
  for (unsigned char byte : {0x00, 0x1F, 0x21, 0x5F, 0x7F, 0x80, 0x9F, 0xA0, 0xA3, 0xA5, 0xDA, 0xDF,
                             0xED, 0xEE, 0xEF, 0xFA, 0xFB, 0xFC, 0xFF}) {
    EXPECT_EQ(KeyNumberForByte(byte), 0) << "byte 0x" << std::hex << int{byte};
  }
}

}  // namespace
}  // namespace sarovin
