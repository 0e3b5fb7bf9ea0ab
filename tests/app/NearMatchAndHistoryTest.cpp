#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using NearMatchTest = WindowTest;

TEST_F(NearMatchTest, ListsNearHeadwordsNearestFirstAndTouchesNothingElse) {
  Open();
  Form().SearchE->SetText(T("กาง"));
  WaitForSearch();
  const std::vector<int> keys_before = EnabledKeys();
  const std::string entry_before = HeadwordBoxUtf8();
  QSignalSpy clicks(Form().sg1, &ResultList::Click);
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  // Distance 0, then 1, 2 and 3, each in slot order ("กา" stands in slots 2 and 13).
  EXPECT_EQ(ListRowsUtf8(), (std::vector<std::string>{"กาง", "กา", "กาก", "การ", "กาล", "กา", "ก่า", "เก่ง", "นก",
                                                      "กรม", "ข้าว", "แมว", "ฃวด", "ม้า", "ไก่"}));
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์ที่ใกล้เคียงจำนวน 15 คำ");
  EXPECT_EQ(EnabledKeys(), keys_before);
  EXPECT_EQ(HeadwordBoxUtf8(), entry_before);
  EXPECT_EQ(SearchText(), T("กาง"));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_TRUE(Form().SearchE->hasFocus());
}

TEST_F(NearMatchTest, TheCurrentRowKeepsItsNumberUnlessTheListBecameShorter) {
  Open();
  Form().sg1->setFocus();
  for (int i = 0; i < 40; ++i) QTest::keyClick(Form().sg1, Qt::Key_Down);
  // Five bytes: no empty slot of the short test index is within distance 3.
  Form().SearchE->SetText(T("ข้าวส"));
  Form().Timer1->Disarm();  // keep the long list: no prefix refresh in between
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(ListRowsUtf8(), (std::vector<std::string>{"ข้าว", "ข้าวสาร", "ม้า"}));
  EXPECT_EQ(Form().sg1->CurrentRow(), 2);

  Form().sg1->setFocus();
  QTest::keyClick(Form().sg1, Qt::Key_Home);
  QTest::keyClick(Form().sg1, Qt::Key_Down);
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(Form().sg1->CurrentRow(), 1);
}

// The list keeps its current row and its top row where the new rows allow; the window shows nine
// rows or so, and "กา" has about fifteen headwords near it in the test index.
TEST_F(NearMatchTest, TheListStaysScrolledWhereItWasAsFarAsTheNewRowsAllow) {
  Open();
  ResultList& list = *Form().sg1;
  const int in_view = list.viewport()->height() / ResultList::RowPitch();
  struct Place {
    int top;
    int current;
  };
  auto scroll_then_guess = [&](Place before) {
    Form().SearchE->SetText({});
    WaitForSearch();  // the whole index again
    list.verticalScrollBar()->setValue(before.top);
    list.setCurrentIndex(list.model()->index(before.current, 0));
    ASSERT_EQ(list.TopRow(), before.top);
    Form().SearchE->SetText(T("กา"));
    Form().Timer1->Disarm();  // no prefix refresh in between
    QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  };

  scroll_then_guess({2, 4});
  const int rows = list.RowCount();
  ASSERT_GE(rows, in_view + 4) << "enough rows to keep the view";
  EXPECT_EQ(list.TopRow(), 2);
  EXPECT_EQ(list.CurrentRow(), 4);

  scroll_then_guess({rows - 2, rows - 1});
  EXPECT_EQ(list.TopRow(), rows - in_view) << "as far down as the last row allows";
  EXPECT_EQ(list.CurrentRow(), rows - 1);

  scroll_then_guess({400, 405});
  EXPECT_EQ(list.TopRow(), rows - in_view);
  EXPECT_EQ(list.CurrentRow(), rows - 1) << "the list is shorter than the current row: the last row";
}

// An index with fewer lines than slots leaves empty slots, which hold no headword: a short text is
// not near them.
TEST_F(NearMatchTest, AShortTextListsNoEmptySlot) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;  // nearest first, each distance in slot order
    const char* header;
  };
  const std::vector<Case> cases = {
      {"ก",
       {"กา", "กา", "นก", "กาก", "กาง", "การ", "กาล", "ก่า", "ไก่", "กรม", "เก่ง", "แมว", "ฃวด", "ม้า"},
       "พบคำศัพท์ที่ใกล้เคียงจำนวน 14 คำ"},
      {"กา",
       {"กา", "กา", "กาก", "กาง", "การ", "กาล", "ก่า", "ม้า", "นก", "ไก่", "กรม", "ข้าว", "เก่ง", "แมว", "ฃวด"},
       "พบคำศัพท์ที่ใกล้เคียงจำนวน 15 คำ"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Form().SearchE->SetText(T(c.text));
    WaitForSearch();
    QTest::mouseClick(Form().GuessB, Qt::LeftButton);
    EXPECT_EQ(ListRowsUtf8(), c.rows);
    EXPECT_EQ(HeaderUtf8(), c.header);
  }
}

TEST_F(NearMatchTest, NothingNearAndAnEmptyText) {
  Open();
  const std::vector<std::string> whole_list = ListRowsUtf8();
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(ListRowsUtf8(), whole_list) << "an empty text leaves the list";
  EXPECT_TRUE(Form().SearchE->hasFocus());

  Form().SearchE->SetText(T("ฮฮฮฮฮฮฮ"));
  WaitForSearch();
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), "ไม่พบคำศัพท์ที่ใกล้เคียง");
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{""});
}

TEST_F(NearMatchTest, ASearchTextLongerThanAnyHeadwordIsHandled) {
  Open();
  Form().SearchE->SetText(T("ข้าว เหนียวมากมาก"));  // 17 bytes: no headword within 3
  Form().Timer1->Disarm();
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), "ไม่พบคำศัพท์ที่ใกล้เคียง");
  Form().SearchE->SetText(ThaiText(100000, '\xA1'));
  Form().Timer1->Disarm();
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(HeaderUtf8(), "ไม่พบคำศัพท์ที่ใกล้เคียง");
}

class HistoryTest : public WindowTest {
 protected:
  // Saves the headwords of list rows 1 to `count` in order, the first saved first; `after_each`
  // runs after each save.
  void SaveListRows(int count, const std::function<void()>& after_each = [] {}) {
    for (int row = 0; row < count; ++row) {
      Form().sg1->setFocus();
      QTest::keyClick(Form().sg1, row == 0 ? Qt::Key_Home : Qt::Key_Down);
      QTest::mouseClick(Form().Button3, Qt::LeftButton);
      after_each();
    }
  }

  void ChooseWithTheMouse(int index) {
    HistoryBox& box = *Form().HistoryL;
    box.showPopup();
    QAbstractItemView& view = *box.view();
    ASSERT_TRUE(view.isVisible());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(index, 0)).center());
    EXPECT_FALSE(view.isVisible());
  }

  // Opens the list and lets it show and take the focus; used as ASSERT_TRUE(OpenTheList()).
  ::testing::AssertionResult OpenTheList() {
    HistoryBox& box = *Form().HistoryL;
    box.showPopup();
    if (!QTest::qWaitForWindowExposed(box.view()->window())) {
      return ::testing::AssertionFailure() << "the opened list never showed";
    }
    QCoreApplication::processEvents();
    return ::testing::AssertionSuccess();
  }

  // The offscreen platform makes the opened list the active window and, once it closes, gives the
  // focus back to no control; an X server keeps the main window active, and its focused control
  // has the focus.
  void ExpectFocusInTheSearchBox() { EXPECT_EQ(Form().focusWidget(), Form().SearchE); }
};

std::vector<std::string> HistoryItems(QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

TEST_F(HistoryTest, TenSavesFillTheListAndTheEleventhDropsTheOldest) {
  Open();
  std::vector<std::string> saved;
  SaveListRows(11, [&] {
    saved.push_back(HeadwordBoxUtf8());
    EXPECT_TRUE(Form().SearchE->hasFocus());
  });
  EXPECT_EQ(HistoryItems(*Form().HistoryL), std::vector<std::string>(saved.begin() + 1, saved.end()));
  EXPECT_TRUE(Form().HistoryL->currentText().isEmpty()) << "saving chooses nothing";
  EXPECT_EQ(Form().HistoryL->maxVisibleItems(), 10);
}

TEST_F(HistoryTest, EmptyAndRepeatedHeadwordsAreSavedAsTheyAre) {
  Open();
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  Form().SearchE->SetText(T("ฮ"));
  WaitForSearch();
  ClickRow(0);
  ASSERT_EQ(HeadwordBoxUtf8(), "");
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  EXPECT_EQ(HistoryItems(*Form().HistoryL), (std::vector<std::string>{"กกุธานที", "กกุธานที", ""}));
}

TEST_F(HistoryTest, ChoosingAnotherHeadwordSearchesTwiceAndTheSameTextOnce) {
  Open();
  Form().SearchE->SetText(T("ม้า"));
  WaitForSearch();
  QTest::mouseClick(Form().Button3, Qt::LeftButton);  // saves ม้า
  Form().SearchE->SetText(T("นก"));
  WaitForSearch();
  QTest::mouseClick(Form().Button3, Qt::LeftButton);  // saves นก
  const int before = ListRewrites();

  // Choosing ม้า with the keyboard on the closed list: a change of the search text.
  Form().HistoryL->setFocus();
  QTest::keyClick(Form().HistoryL, Qt::Key_Down);
  EXPECT_EQ(Form().HistoryL->currentText().toStdString(), "ม้า");
  EXPECT_EQ(SearchText(), T("ม้า"));
  EXPECT_EQ(ListRewrites(), before + 1) << "searched at once";
  EXPECT_TRUE(Form().SearchE->hasFocus());
  WaitForSearch();
  EXPECT_EQ(ListRewrites(), before + 2) << "and again when the countdown ends";
  EXPECT_EQ(HeadwordBoxUtf8(), "ม้า");

  // Choosing นก then typing นก back... choosing an item equal to the search text searches once.
  Form().SearchE->SetText(T("นก"));
  WaitForSearch();
  const int after_reset = ListRewrites();
  Form().HistoryL->setFocus();
  QTest::keyClick(Form().HistoryL, Qt::Key_Down);
  EXPECT_EQ(Form().HistoryL->currentText().toStdString(), "นก");
  QTest::qWait(30);
  EXPECT_EQ(ListRewrites(), after_reset + 1);
  EXPECT_FALSE(Form().Timer1->IsArmed());
}

// A save that shifts a full history replaces every item: nothing is chosen after it, and choosing
// the item at the place chosen before is a change like any other.
TEST_F(HistoryTest, AfterAShiftingSaveNothingIsChosenAndAnyChoicePicks) {
  Open();
  SaveListRows(10);
  ChooseWithTheMouse(4);
  EXPECT_EQ(SearchText(), T("การ"));
  WaitForSearch();
  QTest::mouseClick(Form().Button3, Qt::LeftButton);  // saves การ, the headword shown, an 11th time
  EXPECT_EQ(Form().HistoryL->currentIndex(), -1);
  EXPECT_TRUE(Form().HistoryL->currentText().isEmpty());

  QSignalSpy clicks(Form().HistoryL, &HistoryBox::Click);
  ChooseWithTheMouse(4);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(SearchText(), T("กาล")) << "the item that moved up into the place";
  ExpectFocusInTheSearchBox();
}

// Each key that changes the chosen item picks it, in the opened list too, and the list closes as
// the focus goes back to the search box; a mouse choice picks once.
TEST_F(HistoryTest, EveryKeyThatChangesTheChoiceInTheOpenedListPicks) {
  Open();
  SaveListRows(3);  // กกุธานที, กา, กาก
  HistoryBox& box = *Form().HistoryL;
  QAbstractItemView& view = *box.view();
  QSignalSpy clicks(&box, &HistoryBox::Click);
  struct Step {
    Qt::Key key;
    const char* chosen;  // nullptr: the key changes nothing and the list stays open
  };
  const Step steps[] = {
      {Qt::Key_Down, "กกุธานที"},  // nothing was chosen: the first item
      {Qt::Key_Down, "กา"},
      {Qt::Key_End, "กาก"},
      {Qt::Key_Down, nullptr},  // already the last item
      {Qt::Key_Up, "กา"},
  };
  int picks = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.chosen == nullptr ? "no change" : step.chosen);
    box.setFocus();
    if (!view.isVisible()) box.showPopup();
    ASSERT_TRUE(view.isVisible());
    const int rewrites = ListRewrites();
    QTest::keyClick(&view, step.key);
    if (step.chosen == nullptr) {
      EXPECT_TRUE(view.isVisible());
      EXPECT_EQ(clicks.count(), picks);
      continue;
    }
    EXPECT_EQ(clicks.count(), ++picks);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(box.currentText().toStdString(), step.chosen);
    EXPECT_EQ(SearchText(), T(step.chosen));
    EXPECT_EQ(ListRewrites(), rewrites + 1) << "searched at once";
    ExpectFocusInTheSearchBox();
    WaitForSearch();
  }
  box.hidePopup();

  ChooseWithTheMouse(0);
  EXPECT_EQ(clicks.count(), picks + 1);
  EXPECT_EQ(SearchText(), T("กกุธานที"));
}

// From nothing chosen (at the start, and after a save that shifted a full list), a key in the opened
// list chooses as in any drop-down list: End and Page Down go to the end of a list shown whole, the
// other keys to its first item. Until a key chooses, no row looks current.
TEST_F(HistoryTest, FromNothingChosenEndAndPageDownChooseTheLastItem) {
  Open();
  SaveListRows(10);
  HistoryBox& box = *Form().HistoryL;
  QAbstractItemView& view = *box.view();
  const std::vector<std::string> saved = HistoryItems(box);
  std::vector<ThaiText> items;
  for (const std::string& item : saved) items.push_back(T(item.c_str()));
  const std::string first = saved.at(0);
  const std::string last = saved.at(9);
  const std::pair<Qt::Key, std::string> cases[] = {{Qt::Key_End, last},  {Qt::Key_PageDown, last},
                                                   {Qt::Key_Down, first}, {Qt::Key_Up, first},
                                                   {Qt::Key_Home, first}, {Qt::Key_PageUp, first}};
  for (const auto& [key, chosen] : cases) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    box.ShowItems(items);  // every place replaced: nothing is chosen
    ASSERT_EQ(box.currentIndex(), -1);
    box.setFocus();
    ASSERT_TRUE(OpenTheList());
    ASSERT_TRUE(view.hasFocus());
    EXPECT_FALSE(view.currentIndex().isValid()) << "row " << view.currentIndex().row() << " looks current";
    QTest::keyClick(&view, key);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(box.currentText().toStdString(), chosen);
    EXPECT_EQ(SearchText(), T(chosen.c_str()));
    WaitForSearch();
  }
  // With an item chosen, the opened list shows that row current.
  ASSERT_TRUE(OpenTheList());
  EXPECT_EQ(view.currentIndex().row(), 0);
  box.hidePopup();
}

// The opened list is a window of its own; it shows the info colour of the box, not the white of a
// plain list.
TEST_F(HistoryTest, TheOpenedListShowsTheInfoColour) {
  Open();
  SaveListRows(3);
  HistoryBox& box = *Form().HistoryL;
  QAbstractItemView& view = *box.view();
  ASSERT_TRUE(OpenTheList());
  const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
  ASSERT_NE(info, QApplication::palette().color(QPalette::Base));
  const QImage list = view.viewport()->grab().toImage();
  // Right of the text of an unchosen row, where only the background shows.
  const QRect row = view.visualRect(view.model()->index(1, 0));
  EXPECT_EQ(list.pixelColor(row.right() - 3, row.center().y()), info);
  const QImage window = view.window()->grab().toImage();
  EXPECT_EQ(window.pixelColor(window.width() / 2, window.height() - 3), info) << "below the last row";
  box.hidePopup();
}

}  // namespace
}  // namespace sarovin::fixture
