// Text a user pastes or picks that no headword looks like: far too long, outside the code page,
// full of control characters. The search, the near-match search and the keys stay right, and the
// window goes on working.

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/robustness/HostileFiles.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/StartKeyNumbers.h"

namespace sarovin::fixture {
namespace {

const char* const kNotFound = "ไม่พบคำศัพท์ที่ท่านค้นหา";
const char* const kNothingNear = "ไม่พบคำศัพท์ที่ใกล้เคียง";

class HostileInputTest : public WindowTest {
 protected:
  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(Form().SearchE, Qt::Key_V, Qt::ControlModifier);
  }

  void ClearSearchText() {
    QTest::mouseClick(Form().delallB, Qt::LeftButton);
    WaitForSearch();
  }

  // The window back at its empty search text: the whole list and the start keys.
  void ExpectStartState() {
    EXPECT_EQ(SearchText(), "");
    EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 4359 คำ");
    EXPECT_EQ(EnabledKeys(), StartKeyNumbers());
  }
};

TEST_F(HostileInputTest, AHundredThousandBytePasteFindsNothingNearOrByPrefixAndEnablesNoKey) {
  Open();
  Paste(QString::fromUtf8("กา").repeated(50'000));
  EXPECT_EQ(SearchText(), ToThai(QString::fromUtf8("กา").repeated(50'000)));
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), kNotFound);
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{""});
  EXPECT_EQ(EnabledKeys(), std::vector<int>{});
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที") << "without a record the panel keeps its entry";

  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), kNothingNear);
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  EXPECT_EQ(SearchText().size(), 99'999u);
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), kNotFound);

  ClearSearchText();
  ExpectStartState();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
}

struct PastedText {
  const char* name;
  QString pasted;
  ThaiText held;                  // the search text it becomes
  std::vector<std::string> near;  // what the near-match search lists for it, nearest first
};

TEST_F(HostileInputTest, PastedTextKeepsWhatTheCodePageHoldsAndEveryOtherCharacterBecomesAQuestionMark) {
  // A text that shares no byte with any headword is as far from each as the headword is long.
  const std::vector<std::string> near_no_shared_byte = {"กา",  "กา",  "นก",  "กาก", "กาง", "การ", "กาล",
                                                   "ก่า", "แมว", "ฃวด", "ม้า",  "ไก่",  "กรม"};
  const std::vector<std::string> near_ka_at_the_end = {"กา",  "กา",  "นก",  "กาก", "กาง", "การ", "กาล",
                                                       "ก่า", "ไก่",  "กรม", "เก่ง", "แมว", "ฃวด", "ม้า"};
  const std::vector<PastedText> cases = {
      {"Chinese", QString::fromUtf8("中文"), "??", near_no_shared_byte},
      {"an emoji, one character of two UTF-16 units", QString::fromUtf8("ก😀า"), T("ก?า"),
       {"กา", "ก่า", "กา", "กาก", "กาง", "การ", "กาล", "ม้า", "นก", "กรม", "ข้าว", "เก่ง", "แมว", "ฃวด", "ไก่"}},
      {"zero-width space and byte order mark", QString::fromUtf8("ก\u200Bา\uFEFF"), T("ก?า?"),
       {"กา", "กาก", "กาง", "การ", "กาล", "ก่า", "กา", "ข้าว", "ม้า", "นก", "ไก่", "กรม"}},
      {"a lone surrogate", QString(QChar(0xD800)) + QString::fromUtf8("ก"), T("?ก"), near_ka_at_the_end},
      {"a combining accent on a Latin letter", QString::fromUtf8("e\u0301"), "e?", near_no_shared_byte},
      {"the euro sign, which the code page holds", QString::fromUtf8("€"), "\x80", near_no_shared_byte},
      {"tab, start of heading and delete", QString::fromUtf8("ก\t\x01\x7F"), T("ก") + "\t\x01\x7F",
       {"กา", "กาก", "กาง", "การ", "กาล", "ก่า", "กา", "นก", "ไก่", "กรม"}},
      {"line ends", QString::fromUtf8("ก\r\nา\n"), T("ก") + "\r\n" + T("า") + "\n",
       {"กา", "กาก", "กาง", "การ", "กาล", "ก่า", "กา"}},
      {"a NUL", QString(QChar(0)) + QString::fromUtf8("ก"), std::string(1, '\0') + T("ก"), near_ka_at_the_end},
  };
  Open();
  for (const PastedText& c : cases) {
    Paste(c.pasted);
    EXPECT_EQ(SearchText(), c.held) << c.name;
    EXPECT_EQ(Form().SearchE->text(), ToUnicode(c.held)) << c.name << ": the box shows what the search uses";
    // The button searches at once, without the pause after typing.
    QTest::mouseClick(Form().SearchB, Qt::LeftButton);
    EXPECT_EQ(HeaderUtf8(), kNotFound) << c.name;
    QTest::mouseClick(Form().GuessB, Qt::LeftButton);
    EXPECT_EQ(ListRowsUtf8(), c.near) << c.name;
    EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์ที่ใกล้เคียงจำนวน " + std::to_string(c.near.size()) + " คำ") << c.name;
    ClearSearchText();
  }
  ExpectStartState();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
}

// About 100 KB of meaning in many lines, ending in blanks.
std::string LongMeaningUtf8() { return NumberedLines("บรรทัดที่ ", 0, 3999, " of the meaning") + "  "; }

TEST_F(HostileInputTest, TheWholeOfALongMeaningPickedAsTheSearchTextIsSearchedAsItStands) {
  const std::string meaning = LongMeaningUtf8();
  dir_.WriteDictionary("lexova.dtb", {{"กกุธานที", meaning}});
  Open({.index = true, .database = false});
  MeaningBox& box = *Form().Memo1;
  // Select from the start to the end by keys, then Shift+click at the end, which keeps the
  // selection and raises the click that picks it.
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTextCursor end(box.document());
  end.movePosition(QTextCursor::End);
  QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ShiftModifier, box.cursorRect(end).center());

  const ThaiText picked = T(meaning.c_str()).substr(0, T(meaning.c_str()).size() - 4);  // without "\r\n  "
  ASSERT_EQ(box.SelectedText(), T(meaning.c_str()) + "\r\n");
  EXPECT_EQ(SearchText(), picked) << "trimmed at both ends, its line ends kept";
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), kNotFound);
  EXPECT_EQ(EnabledKeys(), std::vector<int>{});
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), kNothingNear);
  ClearSearchText();
  ExpectStartState();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
}

}  // namespace
}  // namespace sarovin::fixture
