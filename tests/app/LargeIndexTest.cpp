// The window on an index of more lines than the classic 4359-slot table: every line is a slot,
// listed, counted and searched.

#include <QTest>

#include "app/controls/ResultList.h"
#include "data/Failure.h"
#include "input/ThaiKeyTable.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/StartKeyNumbers.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using LargeIndexTest = WindowTest;

constexpr int kLines = 6000;

// "ศ" and a number on every line, and last "ศา", which alone enables a key.
std::string IndexOfNumberedLines() { return NumberedLines("\xC8", 1, kLines - 1) + "\xC8\xD2\r\n"; }

TEST_F(LargeIndexTest, ListsCountsAndSearchesEveryLine) {
  dir_.WriteFile("allindex.idx", IndexOfNumberedLines());
  Open({.index = false, .database = true});
  EXPECT_TRUE(reported_.empty());
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 6000 คำ");
  ASSERT_EQ(Form().sg1->RowCount(), kLines);
  EXPECT_EQ(Form().sg1->RowText(kLines - 1), "\xC8\xD2");
  EXPECT_EQ(EnabledKeys(), StartKeyNumbers());

  ASSERT_NE(Form().WaitForSortedHeadwords(), nullptr);
  QTest::mouseClick(Form().Key(KeyNumberForByte(0xC8)), Qt::LeftButton);  // ศ
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 6000 คำ");
  EXPECT_EQ(Form().sg1->RowText(0), "\xC8" "1");
  EXPECT_EQ(Form().sg1->RowText(4999), "\xC8" "5000");
  EXPECT_EQ(Form().sg1->RowText(kLines - 1), "\xC8\xD2");
  EXPECT_EQ(EnabledKeys(), std::vector<int>{KeyNumberForByte(0xD2)});

  QTest::mouseClick(Form().Key(KeyNumberForByte(0xD2)), Qt::LeftButton);  // า
  WaitForSearch();
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{"ศา"});

  // The near match ranks every slot: "ศา" in the last one first, then "ศ" with one digit (1 away),
  // two digits (2) and three (3).
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์ที่ใกล้เคียงจำนวน 1000 คำ");
  EXPECT_EQ(Form().sg1->RowText(0), "\xC8\xD2");
  EXPECT_EQ(Form().sg1->RowText(9), "\xC8" "9");
  EXPECT_EQ(Form().sg1->RowText(999), "\xC8" "999");
}

// Nothing is cut without a word: the window works with the lines it holds and says what it left out.
TEST_F(LargeIndexTest, LinesPastTheTablesLimitAreReportedAtStartUp) {
  dir_.WriteFile("allindex.idx", std::string(HeadwordSlotLimit - 1, '\r') + "\xC8\xD2\r\n\xA1\r\n");
  Open({.index = false, .database = true});
  EXPECT_EQ(reported_, std::vector<ThaiText>{LinesLeftOutMessage()});
  EXPECT_EQ(Form().sg1->RowCount(), HeadwordSlotLimit);
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน " + std::to_string(HeadwordSlotLimit) + " คำ");
  EXPECT_EQ(EnabledKeys(), StartKeyNumbers());
  QTest::mouseClick(Form().Key(KeyNumberForByte(0xC8)), Qt::LeftButton);  // ศ
  WaitForSearch();
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{"ศา"});
}

}  // namespace
}  // namespace sarovin::fixture
