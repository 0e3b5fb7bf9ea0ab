// The headword box with a headword far longer than its line edit holds: every move, selection and
// copy reads the whole headword, as with a short one, the line edit never holding more than a few
// thousand characters; the window saves the headword whole and picks from any place of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/support/SameText.h"
#include "tests/support/WindowFixture.h"

namespace sarovin {
namespace {

using fixture::SameText;

// About 100 000 bytes of numbered Thai consonants, no stretch like another, and a last word. Each
// byte is a character of its own, which a key moves over alone (a mark would go with its letter).
ThaiText LongHeadword() {
  ThaiText text;
  for (int number = 0; text.size() < 100'000; ++number) text += ThaiFromUtf8("กข") + std::to_string(number) + " ";
  return text + "end";
}

class LongHeadwordBoxTest : public ::testing::Test {
 public:
  LongHeadwordBoxTest() {
    box_.resize(209, 28);
    box_.show();
    box_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box_));
    box_.ShowText(text_);
  }

  void Keys(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i) {
      QTest::keyClick(&box_, key, modifiers);
      ASSERT_LE(box_.text().size(), 6 * HeldParts::Context + 1) << "the line edit holds a part only";
    }
  }
  void TripleClick() {
    const QPoint middle = box_.rect().center();
    QTest::mouseDClick(&box_, Qt::LeftButton, {}, middle);
    QTest::mouseClick(&box_, Qt::LeftButton, {}, middle);
  }
  ThaiText Clipboard() const { return ToThai(QApplication::clipboard()->text()); }

 protected:
  HeadwordBox box_;
  const ThaiText text_ = LongHeadword();
};

// Each case: steps from the headword just shown, and the stretch of it then selected and copied.
struct Selecting {
  const char* name;
  std::function<void(LongHeadwordBoxTest&)> steps;
  size_t from;
  size_t to;  // npos: the end of the headword
};

TEST_F(LongHeadwordBoxTest, MovesSelectionsAndCopiesReadTheWholeHeadword) {
  constexpr size_t kEnd = ThaiText::npos;
  const std::vector<Selecting> cases = {
      {"Shift+End", [](auto& t) { t.Keys(Qt::Key_End, 1, Qt::ShiftModifier); }, 0, kEnd},
      {"End, Shift+Home", [](auto& t) { t.Keys(Qt::Key_End); t.Keys(Qt::Key_Home, 1, Qt::ShiftModifier); }, 0, kEnd},
      {"3000 times Right, Shift+End",
       [](auto& t) { t.Keys(Qt::Key_Right, 3000); t.Keys(Qt::Key_End, 1, Qt::ShiftModifier); }, 3000, kEnd},
      {"End, 2000 times Shift+Left",
       [this](auto& t) { t.Keys(Qt::Key_End); t.Keys(Qt::Key_Left, 2000, Qt::ShiftModifier); }, text_.size() - 2000,
       kEnd},
      {"select all", [](auto& t) { t.Keys(Qt::Key_A, 1, Qt::ControlModifier); }, 0, kEnd},
      {"a triple-click", [](auto& t) { t.TripleClick(); }, 0, kEnd},
  };
  for (const Selecting& c : cases) {
    SCOPED_TRACE(c.name);
    box_.ShowText(text_);
    box_.setFocus();
    c.steps(*this);
    const ThaiText selected = text_.substr(c.from, c.to == kEnd ? kEnd : c.to - c.from);
    EXPECT_TRUE(SameText(box_.SelectedText(), selected));
    Keys(Qt::Key_C, 1, Qt::ControlModifier);
    EXPECT_TRUE(SameText(Clipboard(), selected)) << "copied";
    EXPECT_TRUE(SameText(box_.Text(), text_)) << "the box holds the headword as shown";
  }
}

// End goes to the end of the whole headword and Home back to its start, each shown in the box,
// however far the box was scrolled before.
TEST_F(LongHeadwordBoxTest, EndAndHomeGoToTheEndsOfTheWholeHeadword) {
  const auto position_shown_at = [this](int x) {
    box_.grab();  // laid out and scrolled as the user sees it
    return box_.cursorPositionAt(QPoint(x, box_.height() / 2));
  };
  box_.setFocus();
  Keys(Qt::Key_End);
  EXPECT_EQ(box_.Caret(), static_cast<qsizetype>(text_.size()));
  EXPECT_EQ(position_shown_at(box_.width() - 4), box_.text().size()) << "the last letter shows at the right";
  Keys(Qt::Key_Home);
  EXPECT_EQ(box_.Caret(), 0);
  EXPECT_EQ(position_shown_at(4), 0) << "the first letter shows at the left";
  Keys(Qt::Key_End, 1, Qt::ShiftModifier);
  EXPECT_EQ(position_shown_at(box_.width() - 4), box_.text().size());
  Keys(Qt::Key_Home);
  EXPECT_EQ(position_shown_at(4), 0) << "after a selection held in two parts";
}

// The box's context menu acts once the event that opened it has ended: its Select All and its Copy
// take the whole headword too.
TEST_F(LongHeadwordBoxTest, TheContextMenusSelectAllAndCopyTakeTheWholeHeadword) {
  box_.setFocus();
  for (const QKeySequence::StandardKey key : {QKeySequence::SelectAll, QKeySequence::Copy}) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    SCOPED_TRACE(shortcut.toStdString());
    // Each item of Qt's menu shows its shortcut.
    std::unique_ptr<QMenu> menu(box_.createStandardContextMenu());
    const QList<QAction*> items = menu->actions();
    const auto item = std::find_if(items.begin(), items.end(), [&](QAction* a) { return a->text().endsWith(shortcut); });
    ASSERT_NE(item, items.end());
    (*item)->trigger();
    box_.grab();  // the box's next event
    EXPECT_TRUE(SameText(box_.SelectedText(), text_));
  }
  EXPECT_TRUE(SameText(Clipboard(), text_)) << "copied";
}

class LongHeadwordInTheWindowTest : public fixture::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Open();
    Form().keltextedit->ShowText(text_);
  }

  const ThaiText text_ = LongHeadword();
};

// The saved headword shows its start, cut after a word, and is chosen whole.
TEST_F(LongHeadwordInTheWindowTest, TheSaveKeepsTheWholeHeadwordAndChoosingItSearchesForAllOfIt) {
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  HistoryBox& history = *Form().HistoryL;
  ASSERT_EQ(history.count(), 1);
  const QString shown = history.itemText(0);
  EXPECT_LE(shown.size(), HistoryBox::LongestShown + 1);
  ASSERT_TRUE(shown.endsWith(u'…')) << shown.toStdString();
  EXPECT_TRUE(ToUnicode(text_).startsWith(shown.chopped(1))) << shown.toStdString();
  EXPECT_TRUE(shown.chopped(1).endsWith(u' ')) << shown.toStdString();
  history.setFocus();
  QTest::keyClick(&history, Qt::Key_Down);
  EXPECT_TRUE(SameText(SearchText(), text_));
}

// A triple-click picks the whole headword; a double-click after End picks the last word, which the
// box then shows.
TEST_F(LongHeadwordInTheWindowTest, APickFromAnyPlaceOfTheHeadwordReadsItWhole) {
  HeadwordBox& box = *Form().keltextedit;
  const QPoint middle = box.rect().center();
  // Through the window, as the platform brings a double-click: with the release that ends it.
  QTest::mouseDClick(Form().windowHandle(), Qt::LeftButton, {}, box.mapTo(&Form(), middle));
  QTest::mouseClick(&box, Qt::LeftButton, {}, middle);
  EXPECT_TRUE(SameText(SearchText(), text_));
  Form().Timer1->Disarm();

  box.setFocus();
  QTest::keyClick(&box, Qt::Key_End);
  box.grab();
  QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 12, box.height() / 2));
  EXPECT_EQ(SearchText(), "end");
}

}  // namespace
}  // namespace sarovin
