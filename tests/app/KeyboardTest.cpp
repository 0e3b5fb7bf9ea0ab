#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>
#include <utility>

#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "input/ThaiKeyTable.h"
#include "search/SearchTimer.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using KeyboardTest = WindowTest;

TEST_F(KeyboardTest, KeysAppendTheirByteAtTheEndWhereverTheCaretStands) {
  Open();
  struct Click {
    ThaiText before;
    int key;
    int caret;  // -1: at the end
    ThaiText after;
  };
  const std::vector<Click> clicks = {
      {"", 1, -1, "\xA1"},
      {"\xA1", 44, -1, "\xA1\x20"},          // shows "_" but appends a space
      {"\xA1", 52, -1, "\xA1\xD3"},          // sara am is one byte
      {"\xA1\xD2", 22, 0, "\xA1\xD2\xB9"},   // caret at the start: still appended at the end
      {"\xA1\xD2", 79, 1, "\xA1\xD2\xB8"},
  };
  for (const Click& click : clicks) {
    Form().SearchE->SetText(click.before);
    WaitForSearch();
    Form().SearchE->setCursorPosition(click.caret < 0 ? static_cast<int>(click.before.size()) : click.caret);
    Form().Key(click.key)->setEnabled(true);
    QTest::mouseClick(Form().Key(click.key), Qt::LeftButton);
    EXPECT_EQ(SearchText(), click.after) << "key b" << click.key;
    EXPECT_TRUE(Form().SearchE->hasFocus());
    EXPECT_EQ(Form().SearchE->cursorPosition(), static_cast<int>(click.after.size()));
  }
  EXPECT_EQ(Form().Key(44)->text(), QStringLiteral("_"));
}

TEST_F(KeyboardTest, DeleteKeysRemoveTheLastByteOrEverythingAndLeaveAnEmptyTextAlone) {
  Open();
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  EXPECT_TRUE(SearchText().empty());
  EXPECT_FALSE(Form().Timer1->IsArmed()) << "no change, no search";

  Form().SearchE->SetText(T("ก่"));
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  EXPECT_EQ(SearchText(), T("ก")) << "the tone mark goes before its consonant";
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  EXPECT_TRUE(SearchText().empty());
  Form().SearchE->SetText(T("กาง"));
  Form().SearchE->setSelection(0, 1);
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  EXPECT_EQ(SearchText(), T("กา")) << "the selection does not matter";
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  EXPECT_TRUE(SearchText().empty());
  EXPECT_TRUE(Form().SearchE->hasFocus());
}

TEST_F(KeyboardTest, WithAnEmptyTextTheDeleteKeysKeepTheFocus) {
  Open();
  Form().del1charB->setFocus();
  QTest::mouseClick(Form().del1charB, Qt::LeftButton);
  EXPECT_TRUE(Form().del1charB->hasFocus());
}

struct RefreshCase {
  const char* text;
  std::vector<std::string> rows;
  std::string header;
  std::vector<int> keys;
};

TEST_F(KeyboardTest, EachSearchListsThePrefixMatchesAndEnablesTheNextKeys) {
  Open();
  const std::vector<RefreshCase> cases = {
      // กา in slots 2 and 13; following bytes ก (b1), ง (b5), ร (b32), ล (b33)
      {"กา", {"กา", "กาก", "กาง", "การ", "กาล", "กา"}, "พบคำศัพท์จำนวน 6 คำ", {1, 5, 32, 33}},
      // ข้าว continues with ส and with a space
      {"ข้าว", {"ข้าว", "ข้าวสาร", "ข้าว เหนียว"}, "พบคำศัพท์จำนวน 3 คำ", {37, 44}},
      {"กาง", {"กาง"}, "พบคำศัพท์จำนวน 1 คำ", {}},
      // ฃ has no key of its own but can still be typed and searched
      {"ฃ", {"ฃวด"}, "พบคำศัพท์จำนวน 1 คำ", {34}},
      {"กาญ", {""}, "ไม่พบคำศัพท์ที่ท่านค้นหา", {}},
      {"ม้", {"ม้า", "ม้าลาย"}, "พบคำศัพท์จำนวน 2 คำ", {51}},
  };
  for (const RefreshCase& c : cases) {
    Form().SearchE->SetText(T(c.text));
    WaitForSearch();
    EXPECT_EQ(ListRowsUtf8(), c.rows) << c.text;
    EXPECT_EQ(HeaderUtf8(), c.header) << c.text;
    EXPECT_EQ(EnabledKeys(), c.keys) << c.text;
    EXPECT_EQ(Form().sg1->CurrentRow(), 0) << c.text;
  }
  EXPECT_TRUE(Form().del1charB->isEnabled());
  EXPECT_TRUE(Form().delallB->isEnabled());
}

TEST_F(KeyboardTest, ARefreshStartsAtTheTopWithoutShowingAnEntry) {
  Open();
  Form().sg1->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(Form().sg1, Qt::Key_PageDown);
  ASSERT_GT(Form().sg1->CurrentRow(), 10);
  ASSERT_GT(Form().sg1->TopRow(), 10);
  Form().SearchE->SetText(T("ก"));
  WaitForSearch();
  EXPECT_EQ(Form().sg1->CurrentRow(), 0);
  EXPECT_EQ(Form().sg1->TopRow(), 0);
  Form().SearchE->SetText(T("ซ"));
  WaitForSearch();
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{""}) << "row 1 is cleared when nothing matches";
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที") << "no prefix match in the database leaves the entry";
}

// The darkest grey inside a key on a picture of the window, the key's frame left out.
int DarkestGrey(const QImage& window, QWidget& key, QWidget& form) {
  const QRect inside = QRect(key.mapTo(&form, QPoint(0, 0)), key.size()).adjusted(3, 3, -3, -3);
  int darkest = 255;
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) darkest = std::min(darkest, qGray(window.pixel(x, y)));
  }
  return darkest;
}

bool IsPictureKey(int number) { return KeyByNumber(number).kind == KeyKind::Picture; }

// The narrowing of the keyboard shows on every key: a disabled picture key is as light as a
// disabled key with a caption, and an enabled one as dark as an enabled one with a caption.
TEST_F(KeyboardTest, PictureKeysLookEnabledOrDisabledAsKeysWithACaptionDo) {
  Open();
  Form().SearchE->SetText(T("ก"));  // enables the picture key of mai ek (ก่า) and the text keys of า, ก, ร
  WaitForSearch();
  ASSERT_TRUE(Form().Key(64)->isEnabled());
  const QImage window = Form().grab().toImage();
  // For each kind of key and state, the darkest pixel of any such key and of the lightest such key.
  struct Look {
    int darkest = 255;
    int lightest_key = 0;
  };
  std::map<std::pair<bool, bool>, Look> looks;  // (picture, enabled)
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    QPushButton& key = *Form().Key(number);
    Look& look = looks[{IsPictureKey(number), key.isEnabled()}];
    const int grey = DarkestGrey(window, key, Form());
    look.darkest = std::min(look.darkest, grey);
    look.lightest_key = std::max(look.lightest_key, grey);
  }
  ASSERT_EQ(looks.size(), 4u);
  const Look& disabled_text = looks[{false, false}];
  const Look& disabled_picture = looks[{true, false}];
  const Look& enabled_text = looks[{false, true}];
  const Look& enabled_picture = looks[{true, true}];
  EXPECT_GT(disabled_text.darkest, enabled_text.lightest_key + 60) << "a disabled key shows a grey, lighter than black";
  EXPECT_LT(disabled_text.darkest, 160) << "and darker than the face, so that it still reads";
  EXPECT_LE(std::abs(disabled_picture.darkest - disabled_text.darkest), 4) << "the same grey";
  EXPECT_LE(disabled_picture.lightest_key, disabled_text.lightest_key + 8) << "every disabled mark shows";
  EXPECT_LE(enabled_text.lightest_key, 20);
  EXPECT_LE(enabled_picture.lightest_key, enabled_text.lightest_key + 12) << "as black as a key with a caption";
}

}  // namespace
}  // namespace sarovin::fixture
