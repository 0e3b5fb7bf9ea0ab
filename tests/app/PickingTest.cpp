#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <tuple>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/support/SameText.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

class PickingTest : public WindowTest {
 protected:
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

  void ShowMeaning(const char* utf8) { Form().Memo1->ShowText(ToUnicode(T(utf8))); }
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
  const int in_view = list.viewport()->height() / ResultList::RowPitch();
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

  QTest::mouseClick(Form().sg1->HeaderRow()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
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

// A drag over the rows stretches the highlighted range from the pressed row; the pressed row stays
// current, the release shows its entry, and Down goes on from it.
TEST_F(PickingTest, ADragSelectsARangeAndKeepsThePressedRowCurrent) {
  Open();
  ResultList& list = *Form().sg1;
  QWidget* viewport = list.viewport();
  struct Case {
    const char* name;
    std::vector<int> rows;  // pressed on the first, moved over the others, released on the last
    std::vector<int> selected;
  };
  const std::vector<Case> cases = {
      {"down", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {"up", {6, 5, 4}, {4, 5, 6}},
      {"away and back", {3, 4, 5, 4, 3}, {3}},
  };
  for (const Case& c : cases) {
    QSignalSpy clicks(&list, &ResultList::Click);
    const int pressed = c.rows.front();
    QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(pressed));
    EXPECT_EQ(list.CurrentRow(), pressed) << c.name << ": current at the press";
    for (int row : c.rows) {
      const QPoint at = RowCentre(row);
      QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCentre(c.rows.back()));
    std::vector<int> highlighted;
    for (const QModelIndex& row : list.selectionModel()->selectedRows()) highlighted.push_back(row.row());
    std::sort(highlighted.begin(), highlighted.end());
    EXPECT_EQ(highlighted, c.selected) << c.name;
    EXPECT_EQ(list.CurrentRow(), pressed) << c.name;
    EXPECT_EQ(clicks.count(), 1) << c.name;
    EXPECT_EQ(HeadwordBoxUtf8(), IndexWords()[static_cast<size_t>(pressed)]) << c.name;
    QTest::keyClick(Form().SearchE, Qt::Key_Down);
    EXPECT_EQ(list.CurrentRow(), pressed + 1) << c.name << ": Down goes on from the pressed row";
  }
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
  std::vector<int> highlighted;
  for (const QModelIndex& row : list.selectionModel()->selectedRows()) highlighted.push_back(row.row());
  std::sort(highlighted.begin(), highlighted.end());
  EXPECT_EQ(highlighted, (std::vector<int>{0, 1, 2})) << "Shift stretches the highlighted range";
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

// A meaning keeps its characters that code page 874 cannot hold; a word picked from it enters
// the search text as the same word pasted into the search box does.
TEST_F(PickingTest, AWordPickedFromTheMeaningIsTakenAsAPasteOfIt) {
  Open();
  const QString word = QString::fromUtf8("กาé");
  Form().Memo1->ShowText(QStringLiteral("x ") + word + QStringLiteral(" y\r\n"));
  DragInMeaning(2, 5);
  ASSERT_EQ(Form().Memo1->textCursor().selectedText(), word);
  const ThaiText picked = SearchText();
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  QApplication::clipboard()->setText(word);
  QTest::keyClick(Form().SearchE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(picked, SearchText());
  EXPECT_EQ(picked, T("กา?"));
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

// A pick is the run of the meaning's own bytes: a line end other than CR LF comes back as it was.
TEST_F(PickingTest, APickAcrossALineEndKeepsItsOwnBytes) {
  Open();
  // The meaning, the pick, and how many line ends the document holds there, each as one position.
  const std::tuple<const char*, const char*, int> cases[] = {{"one\ntwo", "ne\ntwo", 1},
                                                             {"one\rtwo", "ne\rtwo", 1},
                                                             {"one\n\rtwo", "ne\n\rtwo", 2},
                                                             {"one\r\ntwo", "ne\r\ntwo", 1}};
  for (const auto& [meaning, picked, line_ends] : cases) {
    SCOPED_TRACE(picked);
    ShowMeaning(meaning);
    // From after "o" to after "two".
    DragInMeaning(1, 6 + line_ends);
    EXPECT_EQ(SearchText(), picked);
    WaitForSearch();
  }
}

// A triple-click selects the whole line under the pointer, also a line the box holds in several
// blocks, and the release picks it.
TEST_F(PickingTest, ATripleClickOnALongLinePicksTheWholeLine) {
  Open();
  ThaiText line;
  for (int i = 0; line.size() < 3 * MeaningBox::LongestBlock; ++i) line += "word" + std::to_string(i) + " ";
  line += "end";
  ShowMeaning(("first\r\n" + line + "\r\nlast\r\n").c_str());
  ASSERT_GT(Form().Memo1->blockCount(), 4) << "the line is held in several blocks";
  QTextCursor cursor(Form().Memo1->document());
  cursor.setPosition(10);  // in the long line's first row
  const QPoint at = Form().Memo1->cursorRect(cursor).center();
  DoubleClick(Form().Memo1->viewport(), at);
  QTest::mouseClick(Form().Memo1->viewport(), Qt::LeftButton, {}, at);
  EXPECT_TRUE(SameText(Form().Memo1->SelectedText(), line + "\r\n"));
  EXPECT_TRUE(SameText(SearchText(), line));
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

// Where a box draws a one-line text, found from its own pixels: the first column with ink in the
// rows of the text, less the first column with ink when the same text is drawn alone at 0. The
// caret positions of the text then follow from its layout.
class DrawnLine {
 public:
  DrawnLine(QWidget& surface, const QString& text, const QFont& font, int text_top, int text_bottom) : layout_(text, font) {
    layout_.beginLayout();
    line_ = layout_.createLine();
    layout_.endLayout();
    const QColor ground = surface.palette().color(QPalette::Base);
    const QImage shown = surface.grab().toImage();
    QImage alone(shown.size(), QImage::Format_RGB32);
    alone.fill(ground);
    QPainter painter(&alone);
    painter.setPen(surface.palette().color(QPalette::Text));
    layout_.draw(&painter, QPointF(0, text_top));
    painter.end();
    left_ = FirstInkColumn(shown, kFrame, text_top, text_bottom) - FirstInkColumn(alone, 0, text_top, text_bottom);
  }

  // The x of the caret before the character at the position, in the surface's coordinates.
  qreal CaretX(int position) const { return left_ + line_.cursorToX(position); }

 private:
  static constexpr int kFrame = 3;  // the columns of the box's frame at its left

  static int FirstInkColumn(const QImage& image, int from, int top, int bottom) {
    for (int x = from; x < image.width(); ++x) {
      for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y) {
        if (qGray(image.pixel(x, y)) < 128) return x;
      }
    }
    return -1;
  }

  QTextLayout layout_;
  QTextLine line_;
  int left_ = 0;
};

// A double-click picks the word of the letter under the pointer, wherever on the letter it falls:
// the nearest caret position of the right half of a word's last letter is already the next word's.
TEST_F(PickingTest, ADoubleClickPicksTheWordUnderThePointerFromEdgeToEdgeOfItsLetters) {
  Open();
  const QString text = QString::fromUtf8("แม่น้ำในป่า river bank");
  struct Word {
    const char* utf8;
    int first;  // the position of its first letter
    int last;   // of its last letter
  };
  const Word words[] = {{"ใน", 6, 7}, {"river", 12, 16}};
  ASSERT_EQ(text.mid(6, 2), QString::fromUtf8("ใน"));
  ASSERT_EQ(text.mid(12, 5), QStringLiteral("river"));

  struct Box {
    const char* name;
    QWidget* surface;  // receives the mouse
    std::function<void()> show;
    std::function<QRect()> text_rows;
    QFont font;
  };
  MeaningBox& meaning = *Form().Memo1;
  HeadwordBox& headword = *Form().keltextedit;
  const Box boxes[] = {
      {"meaning box", meaning.viewport(), [&] { meaning.ShowText(text + QStringLiteral("\r\n")); },
       [&] { return meaning.cursorRect(QTextCursor(meaning.document())); }, meaning.font()},
      {"headword box", &headword, [&] { headword.ShowText(ToThai(text)); },
       [&] { return headword.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }, headword.font()},
  };
  for (const Box& box : boxes) {
    box.show();
    const QRect rows = box.text_rows();
    const DrawnLine drawn(*box.surface, text, box.font, rows.top(), rows.bottom());
    for (const Word& word : words) {
      for (const int letter : {word.first, word.last}) {
        const qreal left = drawn.CaretX(letter);
        const qreal right = drawn.CaretX(letter + 1);
        ASSERT_GT(right - left, 4);
        const std::pair<const char*, int> places[] = {
            {"left edge", qRound(left) + 1}, {"middle", qRound((left + right) / 2)}, {"right edge", qRound(right) - 1}};
        for (const auto& [where, x] : places) {
          SCOPED_TRACE(testing::Message() << box.name << ", " << word.utf8 << ", letter " << letter << ", " << where);
          Form().SearchE->SetText(T("ก"));
          Form().Timer1->Disarm();  // no search: the box keeps its text
          DoubleClick(box.surface, QPoint(x, rows.center().y()));
          EXPECT_EQ(SearchText(), T(word.utf8));
          Form().Timer1->Disarm();
        }
      }
    }
  }
}

// Right of the end of a line there is no letter: the line's last word is picked, also where a long
// line wraps and the next caret position is already on the line below.
TEST_F(PickingTest, ADoubleClickRightOfALinePicksItsLastWord) {
  Open();
  QString wrapped;
  for (int i = 1; i <= 60; ++i) wrapped += QStringLiteral("w%1 ").arg(i);
  MeaningBox& meaning = *Form().Memo1;
  meaning.ShowText(QStringLiteral("short line\r\n") + wrapped.trimmed() + QStringLiteral("\r\n"));
  const QTextBlock second = meaning.document()->findBlockByNumber(1);
  ASSERT_GE(second.layout()->lineCount(), 2);
  const QTextLine first_line = second.layout()->lineAt(0);
  const QStringList words_on_line = second.text().mid(first_line.textStart(), first_line.textLength()).split(u' ', Qt::SkipEmptyParts);

  struct Case {
    QTextCursor line_start;
    const QString last_word;
  };
  const Case cases[] = {{QTextCursor(meaning.document()), QStringLiteral("line")},
                        {QTextCursor(second), words_on_line.back()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last_word.toStdString());
    const QPoint right_of_line(meaning.viewport()->width() - 3, meaning.cursorRect(c.line_start).center().y());
    DoubleClick(meaning.viewport(), right_of_line);
    EXPECT_EQ(SearchText(), ToThai(c.last_word));
    Form().Timer1->Disarm();
  }
}

TEST_F(PickingTest, ALongHeadwordShowsFromItsStart) {
  Open();
  dir_.ExecSql("lexova.dtb", {"INSERT INTO tlex VALUES ('ครอบครัว: ผู้หญิง เด็กหญิง และ เด็กหญิง', 'family')"});
  Form().SearchE->SetText(T("ครอบ"));
  WaitForSearch();
  HeadwordBox& box = *Form().keltextedit;
  ASSERT_EQ(HeadwordBoxUtf8(), "ครอบครัว: ผู้หญิง เด็กหญิง และ เด็กหญิง");
  ASSERT_GT(box.fontMetrics().horizontalAdvance(box.text()), box.width()) << "longer than the box";
  box.grab();  // drawn as the user sees it
  EXPECT_EQ(box.cursorPosition(), 0);
  EXPECT_EQ(box.cursorPositionAt(QPoint(8, box.height() / 2)), 0) << "the box shows the first letter at its left";
}

// A headword of two words, "eat" and "rice": a double-click picks the word under the pointer, not
// the whole headword.
TEST_F(PickingTest, SelectingInTheHeadwordBoxPicksToo) {
  Open();
  HeadwordBox& box = *Form().keltextedit;
  box.ShowText(T("กินข้าว"));
  const auto between = [&box](int before) {
    box.setCursorPosition(before);
    return QPoint(box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), box.height() / 2);
  };
  const std::vector<std::pair<QPoint, const char*>> cases = {{between(1), "กิน"}, {between(5), "ข้าว"}};
  for (const auto& [at, word] : cases) {
    SCOPED_TRACE(word);
    DoubleClick(&box, at);
    EXPECT_EQ(SearchText(), T(word));
    Form().Timer1->Disarm();  // the headword box keeps its text
  }
}

TEST_F(PickingTest, TypedKeysGiveThaiOnceTheSearchBoxHasHadTheFocus) {
  Open();
  QTest::keyClick(Form().SearchE, Qt::Key_D);  // the key of ก on the Thai layout
  EXPECT_EQ(SearchText(), T("ก"));
  EXPECT_EQ(Form().Timer1->Interval(), 500) << "a typed change";
  EXPECT_FALSE(Form().KeyTyped()) << "taken by the change";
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
