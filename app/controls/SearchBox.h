#pragma once
// The search box. Its text is the search text, of any length. Besides a line edit's own behaviour
// it tells the window about every change of its text, about every key that goes down in it (before
// the box handles the key), about every character from the keyboard that is about to reach it, and
// about the focus entering it. Enter is not a character here: it goes on to the window, whose
// default button it clicks.
//
// A long text (a megabyte picked from a meaning) is held by the line edit in part (see
// HeldLineEdit), so that no step lays the whole text out. Every edit the user makes there is made
// to the whole text; a selection that reaches across hidden text cuts it whole, and the keys that
// delete to the text's end delete to the end of the whole text. Only its undo history ends each
// time the box holds other parts.

#include <QValidator>
#include <functional>

#include "app/controls/HeldLineEdit.h"
#include "data/ThaiText.h"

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

class SearchBox : public HeldLineEdit {
  Q_OBJECT

 public:
  // Keys typed into the box go through the Thai layout layer first.
  explicit SearchBox(ThaiKeyboardLayout& layout, QWidget* parent = nullptr);

  const ThaiText& Text() const { return text_; }
  // Raises the change notification, before returning, only when the text really changes. The caret
  // goes after the last byte.
  void SetText(const ThaiText& text);
  // Empties the box as the user's own edit, which undo brings back where the text is held whole.
  void Clear();
  // The caret after the last byte, nothing selected.
  void MoveCaretToEnd();
  // The whole text selected, the caret after its last byte.
  void SelectWholeText();

  // Runs for every key that goes down in the box, before the box handles it. Returning false
  // (the handler failed) keeps the key from the box.
  std::function<bool(QKeyEvent& event)> on_key_down;

 signals:
  // The text changed, by the user or by SetText; raised before the change returns. An edit that
  // leaves the text as it was (a character typed over itself) is no change.
  void Changed();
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
  // Makes the user's edit of the held text in the whole text.
  void HeldTextChanged(const QString& held);
  void RememberSelection();
  // Edits are found from the text and selection the line edit holds afresh.
  void HeldAfresh() override;
  // After an edit that joined the parts, holds them afresh.
  void KeepSelectionHeld() override;
  // Besides the moves and selections, the keys that delete to the end of the text, or all of it.
  bool TakeKeyOnWholeText(const QKeyEvent& key) override;
  // Replaces the whole text's stretch from..to and puts the caret after the new text.
  void ReplaceWhole(qsizetype from, qsizetype to, const QString& text);
  // Replaces the stretch in the text and in its bytes alike.
  void ReplaceStretch(qsizetype from, qsizetype to, QStringView text);

  ThaiKeyboardLayout& layout_;
  // Before the validator, a child whose making and end already send the box events.
  ThaiText text_;                 // the search text's bytes, kept beside whole_ for the searches
  QString last_held_;             // the line edit's text as last seen
  int last_selection_start_ = 0;  // and its selection then, or its caret
  int last_selection_end_ = 0;
  bool rehold_ = false;  // an edit joined the parts: hold afresh
  CodePageValidator validator_;
  // The window's focus left the box for another control (or never came to it yet).
  bool focus_left_box_ = true;
};

}  // namespace sarovin
