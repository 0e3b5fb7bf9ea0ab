#include "SearchBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <limits>

#include "TabWithoutSelecting.h"
#include "ThaiKeyboardLayout.h"

namespace sarovin {
namespace {

// The focus goes to another window, a popup or the menu bar and comes back from there, while the
// window's own focus stays on the same control.
bool KeepsWindowFocus(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

}  // namespace

bool CarriesCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const bool alt = modifiers.testFlag(Qt::AltModifier);
  if (alt && !ctrl) return false;
  const int key = event.key();
  if (ctrl) return key >= Qt::Key_A && key <= Qt::Key_Z;
  switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return !IsDefaultButtonKey(event);
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    default:
      break;
  }
  const QString text = event.text();
  return !text.isEmpty() && text.front() >= QChar(u' ') && text.front() != QChar(u'\x7F');
}

bool IsDefaultButtonKey(const QKeyEvent& event) {
  const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
  return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QValidator::State CodePageValidator::validate(QString& input, int& pos) const {
  const QString held = ToUnicode(ToThai(input));
  if (held != input) {
    pos = static_cast<int>(ToUnicode(ToThai(input.left(pos))).size());
    input = held;
  }
  return Acceptable;
}

SearchBox::SearchBox(ThaiKeyboardLayout& layout, QWidget* parent)
    : QLineEdit(parent), layout_(layout), validator_(this) {
  setValidator(&validator_);
  // The search text has no length limit of its own (a line edit's default is 32767 characters).
  setMaxLength(std::numeric_limits<int>::max());
}

// The layout layer comes first, as a system keyboard layout would; then the window sees the key go
// down, and only then does the box take the key (Enter goes on to the window instead).
void SearchBox::keyPressEvent(QKeyEvent* event) {
  const KeyTranslation translation = layout_.Translate(event->nativeScanCode(), event->text(), event->modifiers());
  if (translation.kind == KeyTranslation::Swallow) return;
  QKeyEvent thai(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                 event->nativeModifiers(), translation.text, event->isAutoRepeat(), event->count());
  QKeyEvent& key = translation.kind == KeyTranslation::Replace ? thai : *event;
  if (on_key_down && !on_key_down(key)) return;
  if (IsDefaultButtonKey(key)) {
    event->ignore();
    return;
  }
  if (CarriesCharacter(key)) emit KeyPress();
  QLineEdit::keyPressEvent(&key);
  event->setAccepted(key.isAccepted());
  if (translation.kind == KeyTranslation::Replace) emit TypedByLayer(translation.text);
}

// Text committed by an input method was typed too, though no key press brought it.
void SearchBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) emit KeyPress();
  QLineEdit::inputMethodEvent(event);
}

void SearchBox::focusInEvent(QFocusEvent* event) {
  QFocusEvent keeping_caret(event->type(), ReasonThatKeepsCaret(event->reason()));
  QLineEdit::focusInEvent(&keeping_caret);
  if (focus_left_box_ || !KeepsWindowFocus(event->reason())) emit Entered();
}

void SearchBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  focus_left_box_ = !KeepsWindowFocus(event->reason());
}

}  // namespace sarovin
