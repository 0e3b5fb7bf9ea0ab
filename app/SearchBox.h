#pragma once
// The search box. Its text is the search text. Besides a line edit's own behaviour it tells the
// window about every key that goes down in it (before the box handles the key), about every
// character from the keyboard that is about to reach it, and about the focus entering it. Enter is not
// a character here: it goes on to the window, whose default button it clicks.

#include <QLineEdit>
#include <QValidator>
#include <functional>

#include "ThaiText.h"

class QKeyEvent;

namespace sarovin {

class ThaiKeyboardLayout;

// True when the key, as the box receives it, brings a character into the box: printable text,
// Backspace, Escape, and the control characters of Ctrl with a letter. Delete, arrows, function
// keys, Alt combinations and a plain Enter bring none.
bool CarriesCharacter(const QKeyEvent& event);

// Enter or Return with no modifier but the keypad's: the key of the window's default button.
bool IsDefaultButtonKey(const QKeyEvent& event);

// Keeps the box within code page 874: a pasted character it cannot hold becomes '?', so the box
// and the search text never disagree.
class CodePageValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

class SearchBox : public QLineEdit {
  Q_OBJECT

 public:
  // Keys typed into the box go through the Thai layout layer first.
  explicit SearchBox(ThaiKeyboardLayout& layout, QWidget* parent = nullptr);

  ThaiText Text() const { return ToThai(text()); }
  // Raises the change notification, before returning, only when the text really changes.
  void SetText(const ThaiText& text) { setText(ToUnicode(text)); }

  // Runs for every key that goes down in the box, before the box handles it. Returning false
  // (the handler failed) keeps the key from the box.
  std::function<bool(QKeyEvent& event)> on_key_down;

 signals:
  // A character from the keyboard is about to reach the box, from a key press or committed by an
  // input method (a compose sequence, a dead key, an input-method framework).
  void KeyPress();
  // The box became the focused control of its window: the window focused it first, or the focus
  // came from another control. Getting the focus back from another window, a popup or the menu
  // bar is no entering.
  void Entered();
  // The layout layer typed this text instead of the key's own character, which is all a screen
  // reader heard of the key.
  void TypedByLayer(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ThaiKeyboardLayout& layout_;
  CodePageValidator validator_;
  // The window's focus left the box for another control (or never came to it yet).
  bool focus_left_box_ = true;
};

}  // namespace sarovin
