#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <functional>

#include "EntryBoxes.h"
#include "ResultList.h"
#include "SearchBox.h"
#include "SearchTimer.h"
#include "WindowFixture.h"

namespace sarovin::fixture {
namespace {

class PickingTest : public WindowTest {
 protected:
  QPoint RowCentre(int row) { return Form().sg1->visualRect(Form().sg1->model()->index(row, 0)).center(); }

  void ClickRow(int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Form().sg1->viewport(), button, {}, RowCentre(row));
  }

  // A double-click as the window system delivers it: two presses and releases in quick succession,
  // from which the toolkit makes its double-click event.
  void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseDClick(Form().windowHandle(), Qt::LeftButton, {}, widget->mapTo(&Form(), at));
  }

  void DoubleClickRow(int row) { DoubleClick(Form().sg1->viewport(), RowCentre(row)); }

  // Drags the mouse over the meaning box from one text position to another.
  void DragInMeaning(int from, int to) {
    QWidget* viewport = Form().Memo1->viewport();
    QTextCursor cursor(Form().Memo1->document());
    cursor.setPosition(from);
    const QPoint start = Form().Memo1->cursorRect(cursor).center();
    cursor.setPosition(to);
    const QPoint end = Form().Memo1->cursorRect(cursor).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
  }

  void ShowMeaning(const char* utf8) { Form().Memo1->ShowText(T(utf8)); }
};

TEST_F(PickingTest, DownInTheSearchBoxShowsTheNextRowsEntryWithoutSearching) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  QSignalSpy clicks(Form().sg1, &ResultList::Click);
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(Form().sg1->CurrentRow(), 1);
  EXPECT_EQ(HeadwordBoxUtf8(), "กาก");
  EXPECT_EQ(MeaningBoxUtf8(), "meaning of กาก\r\nsecond line\r\n");
  EXPECT_EQ(SearchText(), T("กา"));
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_TRUE(Form().SearchE->hasFocus());
  EXPECT_EQ(Form().Memo1->textCursor().position(), 0);

  QTest::keyClick(Form().SearchE, Qt::Key_Up);
  QTest::keyClick(Form().SearchE, Qt::Key_Up);  // row 1 already: nothing
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(HeadwordBoxUtf8(), "กา");
  for (int i = 0; i < 10; ++i) QTest::keyClick(Form().SearchE, Qt::Key_Down);
  EXPECT_EQ(Form().sg1->CurrentRow(), 5);
  EXPECT_EQ(clicks.count(), 7) << "Down on the last row moves nothing and looks nothing up";
}

TEST_F(PickingTest, PageKeysMoveByOneLessThanTheRowsInViewAndStopAtTheEnds) {
  Open();
  ResultList& list = *Form().sg1;
  const int in_view = list.viewport()->height() / list.rowHeight(0);
  ASSERT_GE(in_view, 3);
  const int page = in_view - 1;
  QSignalSpy clicks(&list, &ResultList::Click);
  QTest::keyClick(Form().SearchE, Qt::Key_PageDown);
  EXPECT_EQ(list.CurrentRow(), page);
  EXPECT_EQ(list.TopRow(), page);
  EXPECT_EQ(clicks.count(), 1);
  QTest::keyClick(Form().SearchE, Qt::Key_PageUp);
  EXPECT_EQ(list.CurrentRow(), 0);
  EXPECT_EQ(list.TopRow(), 0);
  QTest::keyClick(Form().SearchE, Qt::Key_PageUp);
  EXPECT_EQ(clicks.count(), 2) << "Page Up on row 1 moves nothing";

  // Near the end the last row becomes current and the view ends with it.
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_End);
  QTest::keyClick(&list, Qt::Key_Up);
  QTest::keyClick(&list, Qt::Key_Up);
  const int clicks_before = static_cast<int>(clicks.count());
  QTest::keyClick(&list, Qt::Key_PageDown);
  EXPECT_EQ(list.CurrentRow(), HeadwordSlotCount - 1);
  EXPECT_EQ(list.TopRow(), HeadwordSlotCount - in_view);
  EXPECT_EQ(clicks.count(), clicks_before + 1);
  QTest::keyClick(&list, Qt::Key_PageDown);
  EXPECT_EQ(clicks.count(), clicks_before + 1);
}

TEST_F(PickingTest, MouseClicksOnRowsShowTheirEntryAndNothingElseDoes) {
  Open();
  QSignalSpy clicks(Form().sg1, &ResultList::Click);
  ClickRow(7);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(HeadwordBoxUtf8(), "ข้าว");
  EXPECT_TRUE(Form().SearchE->hasFocus());

  QTest::mouseClick(Form().sg1->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(clicks.count(), 1) << "the header is no row";

  ClickRow(3, Qt::RightButton);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(Form().sg1->CurrentRow(), 7);
  EXPECT_TRUE(Form().sg1->hasFocus()) << "a right-button press only gives the list the focus";

  DoubleClickRow(5);
  EXPECT_EQ(clicks.count(), 2) << "a double-click shows the entry once";
  EXPECT_EQ(HeadwordBoxUtf8(), "กาล");
  EXPECT_TRUE(Form().sg1->hasFocus()) << "and leaves the focus in the list";
}

TEST_F(PickingTest, ModifierKeysAndTheWheelActAsTheGridDoesAndARefreshRaisesNoClick) {
  Open();
  ResultList& list = *Form().sg1;
  QSignalSpy clicks(&list, &ResultList::Click);
  QTest::keyClick(Form().SearchE, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(list.TopRow(), 1) << "Ctrl+Down scrolls the view";
  EXPECT_EQ(list.CurrentRow(), 0) << "without moving the current row";
  EXPECT_EQ(clicks.count(), 0);

  QTest::keyClick(Form().SearchE, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(Form().SearchE, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list.CurrentRow(), 2);
  EXPECT_EQ(list.selectionModel()->selectedRows().size(), 3) << "Shift stretches the highlighted range";
  EXPECT_EQ(clicks.count(), 2);

  QWheelEvent wheel(QPointF(20, 20), list.viewport()->mapToGlobal(QPoint(20, 20)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list.viewport(), &wheel);
  EXPECT_EQ(list.CurrentRow(), 3) << "a wheel step down moves the current row one down";
  EXPECT_EQ(clicks.count(), 3);
  EXPECT_EQ(HeadwordBoxUtf8(), "กาง");

  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  EXPECT_EQ(list.CurrentRow(), 0);
  EXPECT_EQ(clicks.count(), 3) << "a refresh of the list raises no click";
}

TEST_F(PickingTest, ClickBelowTheLastRowDoesNothing) {
  Open();
  Form().SearchE->SetText(T("นก"));
  WaitForSearch();
  QSignalSpy clicks(Form().sg1, &ResultList::Click);
  QTest::mouseClick(Form().sg1->viewport(), Qt::LeftButton, {}, QPoint(20, Form().sg1->viewport()->height() - 5));
  EXPECT_EQ(clicks.count(), 0);
}

TEST_F(PickingTest, TheEmptyRowUnderANotFoundHeaderIsLookedUpLikeAnyOther) {
  Open();
  Form().SearchE->SetText(T("ฮ"));
  WaitForSearch();
  ClickRow(0);
  EXPECT_EQ(HeadwordBoxUtf8(), "");
  EXPECT_EQ(MeaningBoxUtf8(), "\r\n");
}

TEST_F(PickingTest, AFailingLookUpWhileBrowsingIsReportedOnce) {
  Open();
  dir_.ExecSql("lexova.dtb", {"DROP TABLE tlex"});
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find("no such table"), std::string::npos);
  EXPECT_EQ(Form().sg1->CurrentRow(), 1) << "the row has moved";
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที") << "the panel keeps its entry";
}

TEST_F(PickingTest, SelectingAWordInTheMeaningMakesItTheSearchText) {
  Open();
  ShowMeaning("ข้าว rice\r\nเหนียว sticky\r\n");
  DragInMeaning(0, 4);
  EXPECT_EQ(SearchText(), T("ข้าว"));
  EXPECT_TRUE(Form().SearchE->hasFocus());
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 3 คำ");

  // Across a line end the selection carries CR LF, inside the trimmed text.
  ShowMeaning("ข้าว rice\r\nเหนียว sticky\r\n");
  DragInMeaning(5, 16);
  EXPECT_EQ(SearchText(), T("rice\r\nเหนียว"));
}

TEST_F(PickingTest, AClickThatSelectsNothingOrTheSearchTextSchedulesNoSearch) {
  Open();
  Form().SearchE->SetText(T("ข้าว"));
  WaitForSearch();
  ShowMeaning("ข้าว rice  \r\n");
  DragInMeaning(2, 2);
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_TRUE(Form().Memo1->hasFocus()) << "a click that only places the caret keeps the focus";

  DragInMeaning(0, 4);
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_TRUE(Form().SearchE->hasFocus()) << "the search text itself returns the focus";

  DragInMeaning(0, 5);  // "ข้าว " trims to the search text: nothing at all happens
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_TRUE(Form().Memo1->hasFocus());

  DragInMeaning(9, 11);  // only blanks: the search box empties
  EXPECT_TRUE(SearchText().empty());
  WaitForSearch();
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
}

TEST_F(PickingTest, DoubleClickingAThaiWordPicksThatWord) {
  Open();
  ShowMeaning("ประเทศไทยมีแม่น้ำ\r\n");
  QTextCursor cursor(Form().Memo1->document());
  cursor.setPosition(7);  // inside ไทย
  DoubleClick(Form().Memo1->viewport(), Form().Memo1->cursorRect(cursor).center());
  EXPECT_EQ(SearchText(), T("ไทย"));
}

TEST_F(PickingTest, SelectingInTheHeadwordBoxPicksToo) {
  Open();
  DoubleClick(Form().keltextedit, QPoint(10, 14));
  EXPECT_FALSE(SearchText().empty());
  EXPECT_EQ(T("กกุธานที").find(SearchText()), 0u) << "a word at the start of the headword";
}

TEST_F(PickingTest, TypedKeysGiveThaiOnceTheSearchBoxHasHadTheFocus) {
  Open();
  QTest::keyClick(Form().SearchE, Qt::Key_D);  // the key of ก on the Thai layout
  EXPECT_EQ(SearchText(), T("ก"));
  EXPECT_TRUE(Form().KeyTyped() || Form().Timer1->Interval() == 500);
  QTest::keyClick(Form().SearchE, Qt::Key_QuoteLeft);  // switches the Thai layout off
  QTest::keyClick(Form().SearchE, Qt::Key_D);
  EXPECT_EQ(SearchText(), T("กd"));
  Form().Memo1->setFocus();
  Form().ReturnFocusToSearch();  // entering the box turns it on again
  QTest::keyClick(Form().SearchE, Qt::Key_F);
  EXPECT_EQ(SearchText(), T("กdด"));
}

// Entering the search box from another control turns the Thai layer on; the focus leaving for
// another window, a popup menu or the menu bar and coming back leaves it as the grave key set it.
TEST_F(PickingTest, OnlyEnteringTheSearchBoxFromAnotherControlTurnsTheThaiLayerOn) {
  Open();
  QWidget other_window;
  QMenu popup;
  popup.addAction(QStringLiteral("popup"));
  struct Visit {
    const char* what;
    std::function<void()> go_and_come_back;
    bool layer_on;
  };
  const std::vector<Visit> visits = {
      {"another window",
       [&] {
         other_window.show();
         other_window.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other_window));
         Form().activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
       },
       false},
      {"a popup menu",
       [&] {
         popup.popup(Form().SearchE->mapToGlobal(QPoint(10, 10)));
         ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
         popup.close();
       },
       false},
      {"the menu bar",
       [&] {
         QTest::keyPress(Form().SearchE, Qt::Key_Alt);  // Alt alone takes the menu bar to the keys
         QTest::keyRelease(Form().SearchE, Qt::Key_Alt);
         ASSERT_TRUE(Form().menuBar()->hasFocus());
         QTest::keyClick(Form().menuBar(), Qt::Key_Escape);
       },
       false},
      {"a Tab round trip",
       [&] {
         QTest::keyClick(Form().SearchE, Qt::Key_Backtab);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
       },
       true},
  };
  for (const Visit& visit : visits) {
    QTest::keyClick(Form().SearchE, Qt::Key_QuoteLeft);  // the layer off
    visit.go_and_come_back();
    ASSERT_TRUE(Form().SearchE->hasFocus()) << visit.what;
    QTest::keyClick(Form().SearchE, Qt::Key_D);
    EXPECT_EQ(SearchText(), visit.layer_on ? T("ก") : "d") << visit.what;
    QTest::keyClick(Form().SearchE, Qt::Key_Backspace);
    if (!visit.layer_on) QTest::keyClick(Form().SearchE, Qt::Key_QuoteLeft);  // on again for the next
  }
}

}  // namespace
}  // namespace sarovin::fixture
