// The search box with a text far longer than its line edit holds: every edit, move, selection and
// copy acts on the whole text, as on a short one, and the line edit never holds more than a few
// thousand characters.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/controls/SearchBox.h"
#include "keyboard/ThaiKeyboardLayout.h"
#include "tests/support/SameText.h"

namespace sarovin {
namespace {

using fixture::SameText;

// 100 000 bytes of numbered Thai consonants, no stretch like another. Each byte is a character of
// its own, which a key moves over, or deletes, alone (a mark would go with its letter).
ThaiText LongText() {
  ThaiText text;
  for (int number = 0; text.size() < 100'000; ++number) text += ThaiFromUtf8("กข") + std::to_string(number) + " ";
  text.resize(100'000);
  return text;
}

class LongSearchTextTest : public ::testing::Test {
 public:
  LongSearchTextTest() : box_(layout_) {
    box_.resize(150, 28);
    box_.show();
    box_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&box_));
    box_.SetText(text_);
  }

  void Keys(Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i) {
      QTest::keyClick(&box_, key, modifiers);
      ASSERT_LE(box_.text().size(), 6 * HeldParts::Context + 1) << "the line edit holds a part only";
    }
  }
  void Type(const char* utf8) {
    for (const QChar ch : QString::fromUtf8(utf8)) QTest::sendKeyEvent(QTest::Click, &box_, Qt::Key_unknown, QString(ch), {});
  }
  ThaiText Clipboard() const { return ToThai(QApplication::clipboard()->text()); }

 protected:
  // The text again, the caret after it.
  void SetUpText() {
    box_.SetText({});
    box_.SetText(text_);
    box_.setFocus();
  }

  ThaiKeyboardLayout layout_;
  SearchBox box_;
  const ThaiText text_ = LongText();
};

// Each case: keys from the caret at the end, and the whole text and clipboard they leave; an
// expectation is written as the same edit on the bytes.
struct Steps {
  const char* name;
  std::function<void(LongSearchTextTest&)> keys;
  std::function<ThaiText(const ThaiText&)> text;
  std::function<ThaiText(const ThaiText&)> clipboard;  // nullptr: not looked at
};

TEST_F(LongSearchTextTest, EditsMovesAndCopiesActOnTheWholeText) {
  const ThaiText kao = ThaiFromUtf8("ข");
  const std::vector<Steps> cases = {
      {"Backspace", [](auto& t) { t.Keys(Qt::Key_Backspace); }, [](const ThaiText& s) { return s.substr(0, s.size() - 1); },
       nullptr},
      {"Home, Delete", [](auto& t) { t.Keys(Qt::Key_Home); t.Keys(Qt::Key_Delete); },
       [](const ThaiText& s) { return s.substr(1); }, nullptr},
      {"Home, 3000 times Right, a typed letter",
       [](auto& t) { t.Keys(Qt::Key_Home); t.Keys(Qt::Key_Right, 3000); t.Type("ข"); },
       [&](const ThaiText& s) { return s.substr(0, 3000) + kao + s.substr(3000); }, nullptr},
      {"2000 times Left, Backspace", [](auto& t) { t.Keys(Qt::Key_Left, 2000); t.Keys(Qt::Key_Backspace); },
       [](const ThaiText& s) { return s.substr(0, s.size() - 2001) + s.substr(s.size() - 2000); }, nullptr},
      {"select all, copy", [](auto& t) { t.Keys(Qt::Key_A, 1, Qt::ControlModifier); t.Keys(Qt::Key_C, 1, Qt::ControlModifier); },
       [](const ThaiText& s) { return s; }, [](const ThaiText& s) { return s; }},
      {"select all, a typed letter", [](auto& t) { t.Keys(Qt::Key_A, 1, Qt::ControlModifier); t.Type("ข"); },
       [&](const ThaiText&) { return kao; }, nullptr},
      {"Shift+Home, cut", [](auto& t) { t.Keys(Qt::Key_Home, 1, Qt::ShiftModifier); t.Keys(Qt::Key_X, 1, Qt::ControlModifier); },
       [](const ThaiText&) { return ThaiText(); }, [](const ThaiText& s) { return s; }},
      {"Home, 10 times Right, Shift+End, copy",
       [](auto& t) {
         t.Keys(Qt::Key_Home);
         t.Keys(Qt::Key_Right, 10);
         t.Keys(Qt::Key_End, 1, Qt::ShiftModifier);
         t.Keys(Qt::Key_C, 1, Qt::ControlModifier);
       },
       [](const ThaiText& s) { return s; }, [](const ThaiText& s) { return s.substr(10); }},
      {"3000 times Shift+Left, copy, Delete",
       [](auto& t) {
         t.Keys(Qt::Key_Left, 3000, Qt::ShiftModifier);
         t.Keys(Qt::Key_C, 1, Qt::ControlModifier);
         t.Keys(Qt::Key_Delete);
       },
       [](const ThaiText& s) { return s.substr(0, s.size() - 3000); },
       [](const ThaiText& s) { return s.substr(s.size() - 3000); }},
  };
  for (const Steps& c : cases) {
    SetUpText();
    c.keys(*this);
    EXPECT_TRUE(SameText(box_.Text(), c.text(text_))) << c.name;
    if (c.clipboard) {
      EXPECT_TRUE(SameText(Clipboard(), c.clipboard(text_))) << c.name;
    }
  }
}

TEST_F(LongSearchTextTest, RaisesTheChangeOnceForEachEditAndNeverForAMove) {
  QSignalSpy changes(&box_, &SearchBox::Changed);
  Keys(Qt::Key_Home);
  Keys(Qt::Key_Right, 2000);
  Keys(Qt::Key_End, 1, Qt::ShiftModifier);
  EXPECT_EQ(changes.count(), 0);
  Keys(Qt::Key_Backspace);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(SameText(box_.Text(), text_.substr(0, 2000))) << "Shift+End, Backspace";
  box_.SetText(text_.substr(0, 2000));
  EXPECT_EQ(changes.count(), 1) << "the same text again";
}

// An edit that puts back what it took changes nothing, also where the selection reaches across
// hidden text; text that only looks the same in the line edit is no such edit.
TEST_F(LongSearchTextTest, AnEditThatLeavesTheWholeTextAsItWasRaisesNoChange) {
  const QString whole = ToUnicode(text_);
  const std::string last = Utf8FromThai(text_.substr(text_.size() - 1));
  struct Case {
    const char* name;
    std::function<void(LongSearchTextTest&)> keys;
    std::function<ThaiText(const ThaiText&)> text;
    bool caret_at_end = true;
  };
  const std::vector<Case> cases = {
      {"Shift+Left, the same letter typed", [&](auto& t) { t.Keys(Qt::Key_Left, 1, Qt::ShiftModifier); t.Type(last.c_str()); },
       nullptr},
      {"Home, Shift+Right, the same letter typed",
       [](auto& t) { t.Keys(Qt::Key_Home); t.Keys(Qt::Key_Right, 1, Qt::ShiftModifier); t.Type("ก"); }, nullptr,
       false},
      {"all selected, the whole text pasted",
       [&](auto& t) {
         QApplication::clipboard()->setText(whole);
         t.Keys(Qt::Key_A, 1, Qt::ControlModifier);
         t.Keys(Qt::Key_V, 1, Qt::ControlModifier);
       },
       nullptr},
      {"all selected, the line edit's own text pasted: the hidden text goes",
       [&](auto& t) {
         t.Keys(Qt::Key_A, 1, Qt::ControlModifier);
         QApplication::clipboard()->setText(box_.text());
         t.Keys(Qt::Key_V, 1, Qt::ControlModifier);
       },
       [](const ThaiText& s) {
         return s.substr(0, HeldParts::Context) + s.substr(s.size() - HeldParts::Context);
       }},
  };
  for (const Case& c : cases) {
    SetUpText();
    QSignalSpy changes(&box_, &SearchBox::Changed);
    c.keys(*this);
    const ThaiText expected = c.text ? c.text(text_) : text_;
    EXPECT_TRUE(SameText(box_.Text(), expected)) << c.name;
    EXPECT_EQ(changes.count(), c.text ? 1 : 0) << c.name;
    // The box goes on holding the right parts of the text, the caret where the edit left it.
    EXPECT_EQ(box_.Caret(), c.caret_at_end ? static_cast<qsizetype>(expected.size()) : 1) << c.name;
  }
}

// After an edit that took hidden text with it, undo has nothing of it to bring back: it leaves the
// text as the edit left it, never a text the user did not have.
TEST_F(LongSearchTextTest, UndoAfterAnEditOfHiddenTextLeavesTheText) {
  Keys(Qt::Key_A, 1, Qt::ControlModifier);
  Type("ข");
  Keys(Qt::Key_Z, 1, Qt::ControlModifier);
  EXPECT_EQ(box_.Text(), ThaiFromUtf8("ข"));
}

// A triple-click selects what the line edit holds; it selects the whole text.
TEST_F(LongSearchTextTest, ATripleClickSelectsTheWholeText) {
  const QPoint middle = box_.rect().center();
  QTest::mouseDClick(&box_, Qt::LeftButton, {}, middle);
  QTest::mouseClick(&box_, Qt::LeftButton, {}, middle);
  EXPECT_EQ(box_.SelectionAnchor(), 0);
  EXPECT_EQ(box_.Caret(), static_cast<qsizetype>(text_.size()));
  Keys(Qt::Key_C, 1, Qt::ControlModifier);
  EXPECT_TRUE(SameText(Clipboard(), text_)) << "copied";
}

}  // namespace
}  // namespace sarovin
