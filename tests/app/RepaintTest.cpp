// What a search or a new entry repaints, and that the pictures the window keeps of its rows and
// scroll bars look exactly as the style draws them.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

// Counts the events of one type that each watched widget receives.
class EventCounter : public QObject {
 public:
  explicit EventCounter(QEvent::Type type) : type_(type) {}

  void Watch(QWidget* widget) { widget->installEventFilter(this); }
  int Count(QObject* widget) const {
    const auto found = counts_.find(widget);
    return found == counts_.end() ? 0 : found->second;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == type_) ++counts_[watched];
    return false;
  }

 private:
  QEvent::Type type_;
  std::map<QObject*, int> counts_;
};

QImage Picture(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels that a person could tell apart: a channel off by more than the rounding of blending
// (a kept picture is blended in another pixel format than the window's).
int PixelsThatDiffer(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int differ = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
      if (most > 2) ++differ;
    }
  }
  return differ;
}

using RepaintTest = WindowTest;

TEST_F(RepaintTest, ASearchChangesTheStateOfAKeyOnlyWhenItsFinalStateDiffers) {
  Open();
  for (const char* text : {"ก", "กา", "ก", "ม้", "", "ซ", ""}) {
    SCOPED_TRACE(text);
    std::vector<bool> before;
    EventCounter changes(QEvent::EnabledChange);
    for (int number = 1; number <= ThaiKeyCount; ++number) {
      before.push_back(Form().Key(number)->isEnabled());
      changes.Watch(Form().Key(number));
    }
    Form().SearchE->SetText(T(text));
    WaitForSearch();
    for (int number = 1; number <= ThaiKeyCount; ++number) {
      const bool changed = Form().Key(number)->isEnabled() != before[static_cast<size_t>(number - 1)];
      EXPECT_EQ(changes.Count(Form().Key(number)), changed ? 1 : 0) << "key b" << number;
    }
  }
}

TEST_F(RepaintTest, ANewEntryRepaintsTheEntryBoxesButNotThePanelsUnderThem) {
  Open();
  QApplication::processEvents();
  EventCounter paints(QEvent::Paint);
  for (QWidget* widget : std::initializer_list<QWidget*>{Form().GroupBox1, Form().GroupBox2, Form().keltextedit}) {
    paints.Watch(widget);
  }
  QTest::keyClick(Form().SearchE, Qt::Key_Down);  // shows the entry of the second row
  QApplication::processEvents();
  ASSERT_EQ(HeadwordBoxUtf8(), IndexWords()[1]);
  EXPECT_EQ(paints.Count(Form().keltextedit), 1);
  EXPECT_EQ(paints.Count(Form().GroupBox1), 0);
  EXPECT_EQ(paints.Count(Form().GroupBox2), 0);
}

// More lines than the meaning box shows.
std::string LongMeaning() { return NumberedLines("บรรทัด ", 0, 39); }

TEST_F(RepaintTest, TheSameMeaningAgainGoesBackToItsStartAsAnotherMeaningDoes) {
  Open();
  MeaningBox& box = *Form().Memo1;
  for (const bool same : {false, true}) {
    SCOPED_TRACE(same ? "the same meaning" : "another meaning");
    box.ShowText(ToUnicode(T(LongMeaning().c_str())));
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    QTextCursor selection(box.document());
    selection.setPosition(100);
    selection.setPosition(110, QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    const std::string shown = same ? LongMeaning() : LongMeaning() + "อีก\r\n";
    box.ShowText(ToUnicode(T(shown.c_str())));
    EXPECT_EQ(MeaningBoxUtf8(), shown);
    EXPECT_EQ(box.textCursor().position(), 0);
    EXPECT_FALSE(box.textCursor().hasSelection());
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
  }
}

TEST_F(RepaintTest, TheSameMeaningAgainIsNotPaintedAgain) {
  Open();
  MeaningBox& box = *Form().Memo1;
  box.ShowText(ToUnicode(T(LongMeaning().c_str())));
  QApplication::processEvents();
  EventCounter paints(QEvent::Paint);
  paints.Watch(box.viewport());
  box.ShowText(ToUnicode(T(LongMeaning().c_str())));
  QApplication::processEvents();
  EXPECT_EQ(paints.Count(box.viewport()), 0);
  box.ShowText(ToUnicode(T("อื่น")));
  QApplication::processEvents();
  EXPECT_EQ(paints.Count(box.viewport()), 1);
}

// The list draws each row from a picture it keeps; the pictures must show what the style draws,
// whatever the rows and the current row, with the list focused or not.
TEST_F(RepaintTest, TheListsRowsLookAsTheStyleDrawsThem) {
  Open();
  QStyledItemDelegate plain;
  QAbstractItemDelegate* cached = Form().sg1->itemDelegate();
  const auto expect_as_drawn_by_the_style = [&](const char* what) {
    // The view lays out its scroll bars after a refill, from the event loop.
    QTest::qWait(1);
    const QImage kept = Picture(Form().sg1);
    Form().sg1->setItemDelegate(&plain);
    EXPECT_EQ(PixelsThatDiffer(kept, Picture(Form().sg1)), 0) << what;
    Form().sg1->setItemDelegate(cached);
  };
  expect_as_drawn_by_the_style("the whole list");
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  expect_as_drawn_by_the_style("after a search");
  QTest::keyClick(Form().SearchE, Qt::Key_Down);
  expect_as_drawn_by_the_style("with the second row current");
  Form().sg1->setFocus();
  expect_as_drawn_by_the_style("with the list focused");
  Form().SearchE->SetText(T("ซ"));
  WaitForSearch();
  expect_as_drawn_by_the_style("under the not-found header");
}

// The scroll bars draw from pictures they keep; a plain scroll bar in the same place, with the same
// range and position, must look the same.
TEST_F(RepaintTest, TheMeaningsScrollBarLooksAsTheStyleDrawsIt) {
  Open();
  QScrollBar* kept = Form().Memo1->verticalScrollBar();
  QScrollBar plain(Qt::Vertical, kept->parentWidget());
  plain.setGeometry(kept->geometry());
  const auto expect_as_drawn_by_the_style = [&](const char* what) {
    plain.setRange(kept->minimum(), kept->maximum());
    plain.setPageStep(kept->pageStep());
    plain.setValue(kept->value());
    EXPECT_EQ(PixelsThatDiffer(Picture(kept), Picture(&plain)), 0) << what;
  };
  expect_as_drawn_by_the_style("a short meaning");
  Form().Memo1->ShowText(ToUnicode(T(LongMeaning().c_str())));
  expect_as_drawn_by_the_style("a long meaning from its start");
  kept->setValue(kept->maximum() / 2);
  expect_as_drawn_by_the_style("a long meaning scrolled half way");
  Form().Memo1->ShowText(ToUnicode(T("สั้น")));
  expect_as_drawn_by_the_style("a short meaning again");
}

}  // namespace
}  // namespace sarovin::fixture
