/*
 * Drives the real window with key presses, clicks, pastes, drops and input-method events, and
 * checks when a changed search text is searched. A change arms Timer1 with 500 ms if it was typed
 * and with 1 ms otherwise, and it uses up the typed mark that KeyTyped() reports. The tests call
 * Open() first, change the text, and let WaitForSearch() run out the countdown before they read
 * the list, the header or the keys. ListRewrites() tells one search from two, and stands at 0
 * after Open().
 */
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/support/StartKeyNumbers.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using SearchDriverTest = WindowTest;

TEST_F(SearchDriverTest, ATypedChangeWaits500MsAndAnyOtherChangeIsSearchedAtOnce) {
  Open();
  TypeIntoSearchBox(QStringLiteral("ก"));
  EXPECT_TRUE(Form().Timer1->IsArmed());
  EXPECT_EQ(Form().Timer1->Interval(), 500);
  // The change has already used up the mark its own key press set; otherwise the click below would
  // count as typed and wait 500 ms too.
  EXPECT_FALSE(Form().KeyTyped());
  QTest::mouseClick(Form().Key(32), Qt::LeftButton);  // ร
  EXPECT_EQ(Form().Timer1->Interval(), 1) << "the program's change cuts the countdown short";
  WaitForSearch();
  // One rewrite, not two: the click shortened the countdown already running instead of adding a
  // second one.
  EXPECT_EQ(ListRewrites(), 1);
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{"กรม"});

  // The Delete key brings no character: its change is searched at once.
  Form().SearchE->setCursorPosition(0);
  // With the caret at 0, Delete takes the ก out of กร and leaves ร.
  QTest::keyClick(Form().SearchE, Qt::Key_Delete);
  EXPECT_EQ(SearchText(), T("ร"));
  EXPECT_EQ(Form().Timer1->Interval(), 1);
  EXPECT_EQ(Form().SearchE->cursorPosition(), 1) << "the caret goes to the end after every change";
  WaitForSearch();

  // Setting the text it already holds changes nothing and schedules nothing.
  Form().SearchE->SetText(T("ร"));
  // The search before this has ended and left the timer disarmed, so only SetText could have armed
  // it.
  EXPECT_FALSE(Form().Timer1->IsArmed());
}

TEST_F(SearchDriverTest, ThreeCharactersTyped150MsApartAreSearchedOnceAfter500Ms) {
  Open();
  QElapsedTimer clock;
  clock.start();
  // Holds -1 until the list is first rewritten; later resets do not overwrite the time.
  qint64 searched_at = -1;
  QObject::connect(Form().sg1->model(), &QAbstractItemModel::modelReset, [&] {
    if (searched_at < 0) searched_at = clock.elapsed();
  });
  TypeIntoSearchBox(QStringLiteral("ข"));
  QTest::qWait(150);
  TypeIntoSearchBox(QStringLiteral("้"));
  QTest::qWait(150);
  TypeIntoSearchBox(QStringLiteral("า"));
  EXPECT_EQ(ListRewrites(), 0);
  WaitForSearch();
  // Time for a second search to show itself, should one follow the first.
  QTest::qWait(50);
  EXPECT_EQ(ListRewrites(), 1);
  // The countdown runs from the first character and is not restarted by the later ones: about 500
  // ms here, where a restart at the third character, typed at about 300 ms, would give about 800.
  // The bounds leave room for timer inaccuracy.
  EXPECT_GE(searched_at, 480);
  EXPECT_LT(searched_at, 700);
  EXPECT_EQ(ListRowsUtf8(), (std::vector<std::string>{"ข้าว", "ข้าวสาร", "ข้าว เหนียว"}));
  EXPECT_EQ(HeadwordBoxUtf8(), "ข้าว");
  // All three rows go on with ว after ข้า, so a single key stays enabled.
  EXPECT_EQ(EnabledKeys(), (std::vector<int>{34}));
}

TEST_F(SearchDriverTest, AKeyClickAfterATypedCharacterSearchesBothAtOnceAndOnlyOnce) {
  Open();
  TypeIntoSearchBox(QStringLiteral("ก"));
  QTest::qWait(200);
  QTest::mouseClick(Form().Key(32), Qt::LeftButton);  // ร
  QTest::qWait(30);
  EXPECT_EQ(ListRewrites(), 1);
  EXPECT_EQ(ListRowsUtf8(), std::vector<std::string>{"กรม"});
  // By now about 630 ms have passed since ก was typed, beyond the 500 ms at which its own
  // countdown would have ended.
  QTest::qWait(400);
  EXPECT_EQ(ListRewrites(), 1) << "nothing more runs at 500 ms";
}

TEST_F(SearchDriverTest, EnterSearchesAtOnceAndTheRunningCountdownSearchesAgain) {
  Open();
  TypeIntoSearchBox(QStringLiteral("น"));
  QTest::qWait(100);
  QTest::keyClick(Form().SearchE, Qt::Key_Return);
  // Enter searches within the key event itself, so the rewrite is there without any wait, and the
  // countdown is left running.
  EXPECT_EQ(ListRewrites(), 1);
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 2 คำ");
  EXPECT_TRUE(Form().Timer1->IsArmed());
  WaitForSearch();
  EXPECT_EQ(ListRewrites(), 2);
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 2 คำ");
}

TEST_F(SearchDriverTest, EnterOnAnEmptyBoxRunsNothing) {
  Open();
  QTest::keyClick(Form().SearchE, Qt::Key_Return);
  // Longer than the 1 ms countdown, so a search scheduled by mistake would have run.
  QTest::qWait(20);
  EXPECT_EQ(ListRewrites(), 0);
  EXPECT_TRUE(Form().SearchE->hasFocus());
}

TEST_F(SearchDriverTest, BackspaceInAnEmptyBoxMakesTheNextChangeATypedOne) {
  Open();
  // Unlike Delete, Backspace sets the typed mark. With nothing to remove there is no change to use
  // it up, so the key click below inherits it and waits 500 ms.
  QTest::keyClick(Form().SearchE, Qt::Key_Backspace);
  EXPECT_TRUE(Form().KeyTyped());
  QTest::mouseClick(Form().Key(1), Qt::LeftButton);
  EXPECT_EQ(Form().Timer1->Interval(), 500);
  EXPECT_FALSE(Form().KeyTyped());
}

// A compose sequence, a dead key or an input-method framework hands the box its character with
// no key press: the character was still typed.
TEST_F(SearchDriverTest, ACharacterCommittedByAnInputMethodIsATypedOne) {
  Open();
  // Text given to the constructor is only being composed; setCommitString below carries the
  // finished character.
  QInputMethodEvent composing(QString::fromUtf8("ก"), {});
  QApplication::sendEvent(Form().SearchE, &composing);
  EXPECT_TRUE(SearchText().empty()) << "text still being composed is not in the box yet";
  EXPECT_FALSE(Form().KeyTyped());
  EXPECT_FALSE(Form().Timer1->IsArmed());

  QInputMethodEvent committed;
  committed.setCommitString(QString::fromUtf8("ก"));
  QApplication::sendEvent(Form().SearchE, &committed);
  EXPECT_EQ(SearchText(), T("ก"));
  EXPECT_TRUE(Form().Timer1->IsArmed());
  EXPECT_EQ(Form().Timer1->Interval(), 500) << "searched after the pause for typing";
  EXPECT_FALSE(Form().KeyTyped()) << "the change has taken it";
}

TEST_F(SearchDriverTest, WaitingForASearchThatDoesNotComeFailsTheTest) {
  Open();
  TypeIntoSearchBox(QStringLiteral("ก"));  // searched after 500 ms
  // Waiting 20 ms for a 500 ms countdown has to fail. The macro catches that failure, and the test
  // passes only if it is reported with this text.
  EXPECT_NONFATAL_FAILURE(WaitForSearch(20), "still armed");
}

// An edit the box reports that leaves the text as it was: no search, so the browsed entry stays
// and the list keeps its row; a character that brought it about stays typed for the next change.
TEST_F(SearchDriverTest, AnEditThatLeavesTheTextAsItWasIsNoChange) {
  Open();
  SearchBox& box = *Form().SearchE;
  // Relies on the caret standing at the end, where SetText leaves it.
  auto select_last = [&] { QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier); };
  // Sends the drag events straight to the box, without a mouse. sendEvent returns only once the
  // event is handled, so the local mime data lives long enough.
  auto drop = [&](const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint at = box.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &dropped);
  };
  struct Case {
    const char* name;
    std::function<void()> edit;
    // Whether the edit leaves the typed mark set, and so whether the next change waits 500 ms or 1
    // ms.
    bool typed;
  };
  const std::vector<Case> cases = {
      {"the last character selected and typed again", [&] { select_last(); TypeIntoSearchBox(QStringLiteral("า")); },
       true},
      {"all selected and the same text pasted",
       [&] {
         QApplication::clipboard()->setText(QStringLiteral("กา"));
         QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
       },
       true},
      {"undo and redo of a character typed over itself",
       [&] {
         select_last();
         TypeIntoSearchBox(QStringLiteral("า"));
         QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
         QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       },
       true},
      {"the same character committed by an input method over itself",
       [&] {
         select_last();
         QInputMethodEvent committed;
         committed.setCommitString(QStringLiteral("า"));
         QApplication::sendEvent(&box, &committed);
       },
       true},
      {"a drop of no text", [&] { select_last(); drop(QStringLiteral("")); }, false},
  };
  for (const Case& c : cases) {
    // Emptying and refilling the box gives every case the same text, caret and search result to
    // start from.
    box.SetText({});
    box.SetText(T("กา"));
    WaitForSearch();
    // Moves to row 1 without touching the search text, so that a needless search would be noticed
    // by the lost row and entry.
    QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(HeadwordBoxUtf8(), "กาก") << c.name;
    const int rewrites = ListRewrites();
    // Created after the set-up, so it counts only what the edit itself reports.
    QSignalSpy changes(&box, &SearchBox::Changed);

    c.edit();
    EXPECT_EQ(SearchText(), T("กา")) << c.name;
    EXPECT_EQ(changes.count(), 0) << c.name;
    EXPECT_FALSE(Form().Timer1->IsArmed()) << c.name;
    QTest::qWait(20);
    EXPECT_EQ(ListRewrites(), rewrites) << c.name;
    EXPECT_EQ(Form().sg1->CurrentRow(), 1) << c.name;
    EXPECT_EQ(HeadwordBoxUtf8(), "กาก") << c.name << ": the browsed entry stays";
    EXPECT_EQ(Form().KeyTyped(), c.typed) << c.name;

    // A key click is not typed, so its interval shows what the edit left behind: 500 with the mark
    // still set, 1 without.
    QTest::mouseClick(Form().Key(1), Qt::LeftButton);
    EXPECT_EQ(Form().Timer1->Interval(), c.typed ? 500 : 1) << c.name << ": the next change is typed, or not";
    WaitForSearch();
  }
}

TEST_F(SearchDriverTest, ACharacterTypedMidTextLeavesTheCaretAtTheEnd) {
  Open();
  Form().SearchE->SetText(T("กง"));
  // Between ก and ง. Plain insertion would leave the caret at 2; the box moves it on to 3.
  Form().SearchE->setCursorPosition(1);
  TypeIntoSearchBox(QStringLiteral("า"));
  EXPECT_EQ(SearchText(), T("กาง"));
  EXPECT_EQ(Form().SearchE->cursorPosition(), 3);
}

TEST_F(SearchDriverTest, EmptyingTheBoxBringsBackTheDefaultEntryTheWholeListAndTheStartKeys) {
  Open();
  // Leaves the default state first, so that its return can be seen.
  Form().SearchE->SetText(T("ม้า"));
  WaitForSearch();
  ASSERT_EQ(HeadwordBoxUtf8(), "ม้า");
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  WaitForSearch();
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(Form().sg1->RowCount(), HeadwordSlotCount);
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 4359 คำ");
  EXPECT_EQ(EnabledKeys(), StartKeyNumbers());
}

TEST_F(SearchDriverTest, AFailingSearchGivesOneErrorAndLeavesTheTimerDisarmed) {
  Open();
  // Dropped after Open(), so start-up succeeds and the first search is what fails.
  dir_.ExecSql("lexova.dtb", {"DROP TABLE tlex"});
  Form().SearchE->SetText(T("ก"));
  WaitForSearch();
  // A timer left running would fail again in this time and add a second report.
  QTest::qWait(50);
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find("no such table: tlex"), std::string::npos) << reported_[0];
  EXPECT_FALSE(Form().Timer1->IsArmed());
  EXPECT_EQ(SearchText(), T("ก")) << "the search box keeps the changed text";

  QTest::mouseClick(Form().SearchB, Qt::LeftButton);
  // The button searches during the click, so its error is there without a wait.
  EXPECT_EQ(reported_.size(), 2u);
  EXPECT_FALSE(Form().SearchE->hasFocus()) << "a failing search button does not return the focus";
}

TEST_F(SearchDriverTest, PastedTextTheCodePageCannotHoldBecomesQuestionMarks) {
  Open();
  // The emoji takes two UTF-16 units but must give one question mark: three characters go in and
  // three come out.
  QApplication::clipboard()->setText(QString::fromUtf8("ก😀é"));
  QTest::keyClick(Form().SearchE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form().SearchE->text(), QStringLiteral("ก??"));
  EXPECT_EQ(SearchText(), T("ก??"));
  EXPECT_EQ(Form().Timer1->Interval(), 500) << "Ctrl+V is a typed character";
}

}  // namespace
}  // namespace sarovin::fixture

namespace sarovin::fixture {
namespace {

TEST_F(SearchDriverTest, TheSearchTextHasNoLengthLimit) {
  Open();
  // One byte a character, and longer than the 32767 characters at which a QLineEdit cuts its text
  // by default.
  const ThaiText long_text(40000, '\xA1');
  Form().SearchE->SetText(long_text);
  EXPECT_EQ(SearchText(), long_text);
  QTest::mouseClick(Form().Key(1), Qt::LeftButton);
  EXPECT_EQ(SearchText().size(), long_text.size() + 1) << "the key is still appended";
  WaitForSearch();
  EXPECT_EQ(HeaderUtf8(), "ไม่พบคำศัพท์ที่ท่านค้นหา");
}

}  // namespace
}  // namespace sarovin::fixture
