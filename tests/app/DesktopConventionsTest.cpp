#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHelpEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "search/SearchTimer.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using DesktopConventionsTest = WindowTest;

// A control of each kind that can hold the focus, by name.
std::vector<std::pair<const char*, QWidget*>> FocusableControls(TForm1& form) {
  return {{"the search box", form.SearchE},       {"the result list", form.sg1},
          {"the headword box", form.keltextedit}, {"the meaning box", form.Memo1},
          {"the history box", form.HistoryL},     {"the search button", form.SearchB},
          {"the near-match button", form.GuessB}, {"the key b1", form.Key(1)}};
}

// Ctrl+Q is the window's, from whichever control has the focus: it reaches none of them, so the
// search box types nothing and no search is scheduled.
TEST_F(DesktopConventionsTest, CtrlQClosesTheWindowFromEachControlAndTypesNothing) {
  Open();
  Form().SearchE->SetText(T("ก"));
  WaitForSearch();
  for (const auto& [name, control] : FocusableControls(Form())) {
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form().isVisible()) << name;
    EXPECT_EQ(SearchText(), T("ก")) << name;
    EXPECT_FALSE(Form().Timer1->IsArmed()) << name;
    EXPECT_FALSE(Form().KeyTyped()) << name;
  }
  EXPECT_TRUE(reported_.empty());
}

TEST_F(DesktopConventionsTest, TheSearchBoxKeepsItsOwnControlKeys) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  // The three keys build on each other: the cut empties the box only if everything was selected,
  // and the undo must bring back both characters.
  QTest::keyClick(Form().SearchE, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Form().SearchE->selectedText(), QStringLiteral("กา"));
  QTest::keyClick(Form().SearchE, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(SearchText().empty());
  QTest::keyClick(Form().SearchE, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(SearchText(), T("กา"));
  EXPECT_TRUE(Form().isVisible());
}

// Ctrl+L, Ctrl+F and F6, as in browsers and GNOME's applications, go to the search box from every
// control and select its whole text, to be typed over; Escape does the same in the meaning box. None
// of them types into the box or schedules a search.
TEST_F(DesktopConventionsTest, TheSearchBoxKeysGoToTheSearchBoxAndSelectItsWholeText) {
  Open();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const std::vector<Key> keys = {
      {"Ctrl+L", Qt::Key_L, Qt::ControlModifier}, {"Ctrl+F", Qt::Key_F, Qt::ControlModifier}, {"F6", Qt::Key_F6, {}}};
  auto expect_whole_text_selected = [&](const std::string& context) {
    EXPECT_EQ(QApplication::focusWidget(), Form().SearchE) << context;
    EXPECT_EQ(Form().SearchE->selectedText(), QStringLiteral("กา")) << context;
    EXPECT_EQ(Form().SearchE->cursorPosition(), 2) << context;
    EXPECT_EQ(SearchText(), T("กา")) << context;
    EXPECT_FALSE(Form().Timer1->IsArmed()) << context;
    EXPECT_FALSE(Form().KeyTyped()) << context;
  };
  for (const Key& key : keys) {
    for (const auto& [name, control] : FocusableControls(Form())) {
      Form().ReturnFocusToSearch();
      Form().SearchE->setCursorPosition(1);  // the caret inside the text, nothing selected
      control->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(control, key.key, key.modifiers);
      expect_whole_text_selected(std::string(key.name) + " in " + name);
    }
  }
  Form().Memo1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Form().Memo1, Qt::Key_Escape);
  expect_whole_text_selected("Escape in the meaning box");
  EXPECT_TRUE(reported_.empty());
}

// A text too long for the line edit to hold whole is selected whole all the same.
TEST_F(DesktopConventionsTest, TheSearchBoxKeysSelectALongTextWhole) {
  Open();
  const ThaiText long_text(20'000, T("ก").front());
  Form().SearchE->SetText(long_text);
  Form().sg1->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Form().sg1, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Form().SearchE);
  EXPECT_EQ(Form().SearchE->SelectionAnchor(), 0);
  EXPECT_EQ(Form().SearchE->Caret(), static_cast<qsizetype>(long_text.size()));
  EXPECT_EQ(Form().SearchE->SelectedWhole().size(), static_cast<qsizetype>(long_text.size()));
  EXPECT_EQ(SearchText(), long_text);
}

// What a key's tooltip shows: the name the screen reader says, while the screen reader's name and
// description of the key stay as they were.
TEST_F(DesktopConventionsTest, EachKeyShowsItsThaiNameAsATooltip) {
  Open();
  struct KeyTip {
    int key;
    const char* face;
    const char* tip;
  };
  // An empty face, as on b61 to b66, means that the button has no text, so the tooltip cannot
  // simply repeat its face.
  const std::vector<KeyTip> keys = {
      {1, "ก", "ก ไก่"},        {44, "_", "เว้นวรรค"},   {64, "", "ไม้เอก"},
      {65, "", "ไม้โท"},       {62, "", "ไม้ตรี"},      {63, "", "ไม้จัตวา"},
      {61, "", "ไม้ไต่คู้"},    {66, "", "ทัณฑฆาต"},     {69, "๑", "เลขหนึ่ง"}};
  for (const KeyTip& key : keys) {
    QPushButton* button = Form().Key(key.key);
    EXPECT_EQ(button->text(), QString::fromUtf8(key.face)) << "b" << key.key;
    const QPoint centre = button->rect().center();
    // Sending the event straight to the button needs no real pointer and no hover delay.
    QHelpEvent hover(QEvent::ToolTip, centre, button->mapToGlobal(centre));
    QApplication::sendEvent(button, &hover);
    EXPECT_TRUE(QToolTip::isVisible()) << "b" << key.key;
    // The tips in the table all differ, so one left over from the key before would fail here.
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8(key.tip)) << "b" << key.key;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(key.tip)) << "b" << key.key;
    // For b1 the description is "เพิ่ม ก ไก่ ต่อท้ายคำค้น".
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("เพิ่ม %1 ต่อท้ายคำค้น").arg(key.tip))
        << "b" << key.key;
    QToolTip::hideText();
  }
}

// Whether the text is written in Thai: Thai letters, no Latin ones.
bool InThai(const QString& text) {
  const auto thai = [](QChar c) { return c.unicode() >= 0x0E01 && c.unicode() <= 0x0E5B; };
  const auto latin = [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); };
  return std::any_of(text.begin(), text.end(), thai) && std::none_of(text.begin(), text.end(), latin);
}

// Every push button and box of the window says in Thai what it does when the pointer rests on it,
// and a screen reader says the same after the control's name. The headword box has a tooltip of its
// own, which shows the whole headword.
TEST_F(DesktopConventionsTest, EveryButtonAndBoxSaysWhatItDoesInAThaiTooltip) {
  Open();
  std::vector<QWidget*> controls;
  for (QWidget* control : Form().findChildren<QWidget*>()) {
    const bool button_or_box = qobject_cast<QPushButton*>(control) != nullptr || qobject_cast<QLineEdit*>(control) != nullptr ||
                               qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QPlainTextEdit*>(control) != nullptr;
    if (button_or_box && control != Form().keltextedit) controls.push_back(control);
  }
  ASSERT_GE(controls.size(), size_t{ThaiKeyCount} + 8) << "the keys, five buttons, the search, history and meaning boxes";
  for (QWidget* control : controls) {
    const std::string name = control->objectName().toStdString();
    EXPECT_TRUE(InThai(control->toolTip())) << name << ": \"" << control->toolTip().toStdString() << '"';
    const QPoint centre = control->rect().center();
    QHelpEvent hover(QEvent::ToolTip, centre, control->mapToGlobal(centre));
    QApplication::sendEvent(control, &hover);
    EXPECT_TRUE(QToolTip::isVisible() && QToolTip::text() == control->toolTip()) << name;
    QToolTip::hideText();
  }
  for (QWidget* control : std::initializer_list<QWidget*>{Form().SearchE, Form().SearchB, Form().GuessB, Form().del1charB,
                                                          Form().delallB, Form().HistoryL, Form().Button3, Form().Memo1}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), control->toolTip()) << control->objectName().toStdString();
  }
}

}  // namespace
}  // namespace sarovin::fixture
