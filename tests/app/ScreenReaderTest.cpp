// What the window gives a screen reader: the messages it says without moving the focus, the
// single-line boxes and the history as the accessibility interfaces show them, and the focus after a
// box opened from the menu bar. (Orca itself hears the window in the end-to-end test.)

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <functional>
#include <set>

#include "app/Accessibility.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

// Every message the window's notice says, in order: each shows a notification afresh.
class HeardMessages : public QObject {
 public:
  explicit HeardMessages(SpokenNotice& notice) {
    for (QWidget* notification : notice.Notifications()) notification->installEventFilter(this);
  }

  std::vector<std::string> TakeAll() { return std::exchange(messages_, {}); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) messages_.push_back(static_cast<QWidget*>(watched)->accessibleName().toStdString());
    return false;
  }

 private:
  std::vector<std::string> messages_;
};

using ScreenReaderTest = WindowTest;

TEST_F(ScreenReaderTest, EachSearchSaysTheListHeaderAndTheHeadwordItShowedOnce) {
  Open();
  HeardMessages heard(*Form().Notice());
  struct Case {
    const char* what;
    std::function<void()> search;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"a typed key, through the Thai layer", [&] { QTest::keyClick(Form().SearchE, Qt::Key_D); },
       {"ก", "พบคำศัพท์จำนวน 9 คำ กกุธานที"}},
      {"an on-screen key", [&] { QTest::mouseClick(Form().Key(51), Qt::LeftButton); },
       {"พบคำศัพท์จำนวน 6 คำ กา"}},
      {"nothing found: the entry stays, and only the header is said",
       [&] { Form().SearchE->SetText(T("กาฬ")); }, {"ไม่พบคำศัพท์ที่ท่านค้นหา"}},
      {"the near-match search: its header",
       [&] {
         Form().SearchE->SetText(T("ข้าวส"));
         WaitForSearch();
         QTest::mouseClick(Form().GuessB, Qt::LeftButton);  // ข้าว, ข้าวสาร, ม้า
       },
       {"พบคำศัพท์จำนวน 1 คำ ข้าวสาร", "พบคำศัพท์ที่ใกล้เคียงจำนวน 3 คำ"}},
      {"the emptied box", [&] { QTest::mouseClick(Form().delallB, Qt::LeftButton); },
       {"พบคำศัพท์จำนวน 4359 คำ กกุธานที"}},
      {"Enter, with a typed search still to come: said by the search that comes",
       [&] {
         QTest::keyClick(Form().SearchE, Qt::Key_M);  // ท
         QTest::keyClick(Form().SearchE, Qt::Key_Return);
       },
       {"ท", "ไม่พบคำศัพท์ที่ท่านค้นหา"}},
  };
  for (const Case& c : cases) {
    c.search();
    WaitForSearch();
    EXPECT_EQ(heard.TakeAll(), c.said) << c.what;
    EXPECT_TRUE(Form().SearchE->hasFocus()) << c.what;
  }
}

TEST_F(ScreenReaderTest, BrowsingSaysTheHeadwordOfEachNewRowAndSavingSaysWhatWasSaved) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  HeardMessages heard(*Form().Notice());
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  QTest::keyClick(Form().SearchE, Qt::Key_Up);
  EXPECT_EQ(heard.TakeAll(), (std::vector<std::string>{"กาก", "กาง", "กาก"}));
  QTest::keyClick(Form().SearchE, Qt::Key_PageDown);
  EXPECT_EQ(heard.TakeAll(), std::vector<std::string>{"กา"}) << "Page Down to the last row, slot 13";
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  EXPECT_EQ(heard.TakeAll(), std::vector<std::string>{}) << "no new row, nothing to say";

  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  EXPECT_EQ(heard.TakeAll(), std::vector<std::string>{"บันทึก กา แล้ว"});
  Form().keltextedit->ShowText("");
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  EXPECT_EQ(heard.TakeAll(), std::vector<std::string>{"บันทึกแล้ว"});
}

TEST_F(ScreenReaderTest, AChosenHistoryItemIsSearchedTwiceButSaidOnceAndTheHistoryKeepsItsName) {
  Open();
  Form().SearchE->SetText(T("ข้าว"));
  WaitForSearch();
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  WaitForSearch();
  HeardMessages heard(*Form().Notice());
  Form().HistoryL->setFocus();
  QTest::keyClick(Form().HistoryL, Qt::Key_Down);
  WaitForSearch();
  EXPECT_EQ(heard.TakeAll(), std::vector<std::string>{"พบคำศัพท์จำนวน 3 คำ ข้าว"});

  QAccessibleInterface* history = QAccessible::queryAccessibleInterface(Form().HistoryL);
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->role(), QAccessible::ComboBox);
  EXPECT_EQ(history->text(QAccessible::Name).toStdString(), "ศัพท์ที่บันทึกไว้");
  EXPECT_EQ(history->text(QAccessible::Value).toStdString(), "ข้าว");
  ASSERT_EQ(history->childCount(), 1);
  EXPECT_EQ(history->child(0)->object(), Form().HistoryL->view()) << "the list that opens";
}

TEST_F(ScreenReaderTest, SingleLineBoxesReportOneAttributeRunOverTheirWholeText) {
  Open();
  Form().SearchE->SetText(T("กาง"));
  WaitForSearch();
  struct Box {
    QLineEdit* box;
    const char* name;
    const char* text;
    bool read_only;
  };
  for (const Box& box : {Box{Form().SearchE, "คำค้น", "กาง", false}, Box{Form().keltextedit, "คำศัพท์", "กาง", true}}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), box.name);
    EXPECT_EQ(accessible->state().readOnly, box.read_only) << box.name;
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const int length = text->characterCount();
    EXPECT_EQ(text->text(0, length).toStdString(), box.text);
    int line_start = -1;
    int line_end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &line_start, &line_end).toStdString(), box.text);
    for (int offset = 0; offset <= length; ++offset) {
      int start = -1;
      int end = -1;
      EXPECT_EQ(text->attributes(offset, &start, &end), QString());
      EXPECT_EQ(start, 0) << box.name << " at " << offset;
      EXPECT_EQ(end, length) << box.name << " at " << offset;
    }
    // Each character lies inside the box, after the one before it.
    const QRect inside(box.box->mapToGlobal(QPoint(0, 0)), box.box->size());
    int last_left = -1;
    for (int offset = 0; offset < length; ++offset) {
      const QRect character = text->characterRect(offset);
      EXPECT_TRUE(inside.contains(character.center())) << box.name << " character " << offset;
      EXPECT_GT(character.left(), last_left) << box.name << " character " << offset;
      EXPECT_EQ(text->offsetAtPoint(character.center()), offset) << box.name;
      last_left = character.left();
    }
  }
}

// A meaning with characters that code page 874 cannot hold, from a database: the meaning box, a
// screen reader and a copy each have every one of them.
TEST_F(ScreenReaderTest, TheMeaningBoxShowsTellsAndCopiesEveryCharacterOfTheDatabase) {
  const QString meaning = QString::fromUtf8("ช้าง /tɕʰáːŋ/ châang\r\ncafé é\r\n大象\r\n🐘 🇹🇭");
  dir_.WriteDictionary("lexova.dtb", {{"กกุธานที", meaning.toStdString()}});
  Open({.database = false});
  MeaningBox& box = *Form().Memo1;
  EXPECT_EQ(box.Text(), meaning + QStringLiteral("\r\n"));
  QString desktop = meaning + QStringLiteral("\r\n");
  desktop.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value), desktop);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), desktop);
  box.selectAll();
  box.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), desktop);
}

// A meaning of very many lines holds several of them in each block of the box; a screen reader
// still reads it line by line.
TEST_F(ScreenReaderTest, TheMeaningBoxReadsLineByLineAlsoWhereLinesShareABlock) {
  Open();
  MeaningBox& box = *Form().Memo1;
  const auto line = [](int number) { return QString::fromUtf8("บรรทัดที่ ") + QString::number(number); };
  ThaiText meaning;
  for (int number = 0; number < 20'000; ++number) meaning += ToThai(line(number)) + "\r\n";
  box.ShowText(ToUnicode(meaning));
  ASSERT_LT(box.blockCount(), 20'000);
  box.grab();  // laid out as shown
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&box)->textInterface();
  ASSERT_NE(text, nullptr);
  int offset = 0;
  for (int number = 0; number < 5; ++number) {
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(offset + 2, QAccessible::LineBoundary, &start, &end), line(number));
    EXPECT_EQ(start, offset);
    offset = end + 1;
  }
}

TEST_F(ScreenReaderTest, TabbingIntoASingleLineBoxSelectsNothing) {
  Open();
  Form().SearchE->SetText(T("กาง"));
  WaitForSearch();
  Form().Memo1->setFocus();
  QTest::keyClick(Form().Memo1, Qt::Key_Backtab);
  QTest::keyClick(Form().keltextedit, Qt::Key_Backtab);
  ASSERT_TRUE(Form().SearchE->hasFocus());
  EXPECT_FALSE(Form().SearchE->hasSelectedText());
  QTest::keyClick(Form().SearchE, Qt::Key_Tab);
  ASSERT_TRUE(Form().keltextedit->hasFocus());
  EXPECT_FALSE(Form().keltextedit->hasSelectedText());
  EXPECT_EQ(Form().keltextedit->cursorPosition(), 0) << "the headword shows from its start";
}

// A screen reader reads the list as a table of one column under the header: a cell for each row,
// named by its headword, where the list shows it, selected and focused as the list is.
TEST_F(ScreenReaderTest, TheListIsATableOfOneColumnUnderItsHeader) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  ResultList& list = *Form().sg1;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Table);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "รายการคำศัพท์");
  QAccessibleTableInterface* table = accessible->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 6);
  EXPECT_EQ(table->columnCount(), 1);
  EXPECT_EQ(accessible->childCount(), 7) << "the header cell and the rows";
  EXPECT_EQ(table->columnDescription(0).toStdString(), HeaderUtf8());
  EXPECT_EQ(table->cellAt(6, 0), nullptr);
  EXPECT_EQ(table->cellAt(0, 1), nullptr);

  for (int row = 0; row < table->rowCount(); ++row) {
    SCOPED_TRACE(row);
    QAccessibleInterface* cell = table->cellAt(row, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), ToUnicode(list.RowText(row)));
    EXPECT_EQ(cell->parent(), accessible);
    EXPECT_EQ(accessible->indexOfChild(cell), row + 1);
    EXPECT_EQ(accessible->child(row + 1), cell);
    const QRect shown = list.visualRect(list.model()->index(row, 0));
    EXPECT_EQ(cell->rect(), QRect(list.viewport()->mapToGlobal(shown.topLeft()), shown.size()));
    EXPECT_EQ(accessible->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    QAccessibleTableCellInterface* place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), row);
    EXPECT_EQ(place->columnIndex(), 0);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    QAccessibleInterface* header = place->columnHeaderCells().front();
    EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(header->text(QAccessible::Name).toStdString(), HeaderUtf8());
    EXPECT_EQ(accessible->indexOfChild(header), 0);
    const QAccessible::State state = cell->state();
    EXPECT_TRUE(state.selectable && state.focusable);
    EXPECT_EQ(state.selected, row == 0);
    EXPECT_FALSE(state.focused) << "the search box has the focus";
  }
  EXPECT_EQ(accessible->focusChild(), nullptr);

  list.setFocus();
  ASSERT_TRUE(list.hasFocus());
  EXPECT_TRUE(table->cellAt(0, 0)->state().focused);
  EXPECT_EQ(accessible->focusChild(), table->cellAt(0, 0));
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(table->selectedRows(), (QList<int>{0, 1}));
  EXPECT_EQ(table->selectedCellCount(), 2);
  EXPECT_TRUE(table->cellAt(1, 0)->state().selected);
}

// The cells are made as a screen reader asks for them and go at the next refill, so that a list of
// every slot keeps no cell for a row nobody read.
TEST_F(ScreenReaderTest, TheListsCellsGoAtARefill) {
  Open();
  ResultList& list = *Form().sg1;
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&list)->tableInterface();
  ASSERT_EQ(table->rowCount(), HeadwordSlotCount);
  QAccessibleInterface* last = table->cellAt(HeadwordSlotCount - 1, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(QAccessible::Name), ToUnicode(list.RowText(HeadwordSlotCount - 1)));
  EXPECT_TRUE(last->state().invisible) << "far below the rows in view";
  const QAccessible::Id first = QAccessible::uniqueId(table->cellAt(0, 0));
  const QAccessible::Id kept_last = QAccessible::uniqueId(last);

  Form().SearchE->SetText(T("กาง"));
  WaitForSearch();
  EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
  EXPECT_EQ(QAccessible::accessibleInterface(kept_last), nullptr);
  ASSERT_EQ(table->rowCount(), list.RowCount());
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name).toStdString(), "กาง");
}

// The action opens the about box, which is closed as soon as it shows, by its OK button.
void OpenAndCloseTheBox(const std::function<void()>& open) {
  AnswerMessageBox(open, [](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
}

// The window takes the keyboard back as the event loop goes on.
void ExpectFocusBackOn(QWidget* control, const char* opened) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == control; }, 2000))
      << "the about box opened " << opened << " left the focus on "
      << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
      << ", not on " << control->objectName().toStdString();
}

TEST_F(ScreenReaderTest, TheAboutBoxGivesTheFocusBackToTheControlThatHadItBeforeTheMenu) {
  Open();
  for (QWidget* control : {static_cast<QWidget*>(Form().SearchE), static_cast<QWidget*>(Form().Button3)}) {
    control->setFocus();
    QTest::keyPress(control, Qt::Key_Alt);  // Alt alone takes the menu bar to the keys
    QTest::keyRelease(control, Qt::Key_Alt);
    ASSERT_TRUE(Form().menuBar()->hasFocus());
    OpenAndCloseTheBox([&] { QTest::keyClick(Form().menuBar(), Qt::Key_Return); });
    ExpectFocusBackOn(control, "from the keyboard");

    OpenAndCloseTheBox([&] { Form().N2->trigger(); });  // as by the mouse
    ExpectFocusBackOn(control, "by the mouse");
  }
}

// A screen reader that falls behind skips a showing of an object when a later showing of the same
// object waits: messages in a row show different notifications.
TEST_F(ScreenReaderTest, MessagesInARowShowDifferentNotifications) {
  Open();
  constexpr int kMessages = 8;  // the messages of a few keys while the reader catches up
  for (int i = 0; i < kMessages; ++i) Form().Notice()->Say(QString::number(i));
  std::set<QWidget*> shown;
  for (int i = 0; i < kMessages; ++i) {
    for (QWidget* notification : Form().Notice()->Notifications()) {
      if (notification->isVisible() && notification->accessibleName() == QString::number(i)) shown.insert(notification);
    }
  }
  EXPECT_EQ(shown.size(), static_cast<size_t>(kMessages));
}

// Under a screen reader, Qt's accessibility bridge holds each key back until the screen reader has
// seen it, then posts the window a copy; when the reader answers late, the copies of Alt come after
// the user let go of it.
TEST_F(ScreenReaderTest, AltTakesTheMenuBarToTheKeysAlsoWhenItsCopiesComeLate) {
  Open();
  QTest::keyPress(Form().SearchE, Qt::Key_Alt);
  QTest::keyRelease(Form().SearchE, Qt::Key_Alt);
  ASSERT_TRUE(Form().menuBar()->hasFocus());
  QCoreApplication::postEvent(Form().windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
  QCoreApplication::postEvent(Form().windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Form().menuBar()->hasFocus()) << "the late copies took the menu bar off its keys";
}

}  // namespace
}  // namespace sarovin::fixture
