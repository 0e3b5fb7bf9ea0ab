#include "app/controls/SearchBox.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "app/controls/TabWithoutSelecting.h"
#include "keyboard/ThaiKeyboardLayout.h"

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
    : HeldLineEdit(parent), layout_(layout), validator_(this) {
  setValidator(&validator_);
  connect(this, &QLineEdit::textChanged, this, &SearchBox::HeldTextChanged);
  connect(this, &QLineEdit::cursorPositionChanged, this, &SearchBox::RememberSelection);
  connect(this, &QLineEdit::selectionChanged, this, &SearchBox::RememberSelection);
}

void SearchBox::SetText(const ThaiText& text) {
  if (text == text_) return;
  text_ = text;
  whole_ = ToUnicode(text);
  Hold(whole_.size(), whole_.size());
  emit Changed();
}

void SearchBox::Clear() {
  if (held_.IsWhole(whole_.size())) {
    clear();
  } else {
    ReplaceWhole(0, whole_.size(), {});
  }
}

void SearchBox::SelectWholeText() {
  const qsizetype end = whole_.size();
  if (held_.StillHold(end, 0, end)) {
    selectAll();
  } else {
    Hold(0, end);
  }
}

void SearchBox::MoveCaretToEnd() {
  const qsizetype end = whole_.size();
  if (held_.StillHold(end, end, end)) {
    setCursorPosition(static_cast<int>(text().size()));
  } else {
    Hold(end, end);
  }
}

// Qt reports an edit also where it put back what it took (a character typed over itself, the same
// text pasted over all of it, an undo to the same text): that is no change of the text, though the
// line edit may now hold more of it (the whole text pasted over the parts it held). Only the stretch
// the edit replaced is compared, never the whole text.
void SearchBox::HeldTextChanged(const QString& held) {
  if (holding_) return;
  const HeldEdit edit = EditBetween(last_held_, held, last_selection_start_, last_selection_end_);
  last_held_ = held;
  const qsizetype from = held_.ToWhole(edit.from, edit.from < edit.to);
  const qsizetype to = held_.ToWhole(edit.to);
  const QStringView inserted = QStringView(held).sliced(edit.from, edit.inserted);
  const bool changed = QStringView(whole_).sliced(from, to - from) != inserted;
  if (changed) ReplaceStretch(from, to, inserted);
  const HeldParts after = held_.AfterEdit(edit);
  // The undo history knows nothing of the hidden text that went with the edit.
  rehold_ = rehold_ || after.Parts().size() < held_.Parts().size();
  held_ = after;
  if (changed) emit Changed();
}

void SearchBox::RememberSelection() {
  if (holding_) return;
  const bool selected = hasSelectedText();
  last_selection_start_ = selected ? selectionStart() : cursorPosition();
  last_selection_end_ = selected ? selectionEnd() : cursorPosition();
}

void SearchBox::HeldAfresh() {
  last_held_ = text();
  rehold_ = false;
  RememberSelection();
}

void SearchBox::KeepSelectionHeld() {
  if (rehold_) {
    Hold(SelectionAnchor(), Caret());
    return;
  }
  HeldLineEdit::KeepSelectionHeld();
}

bool SearchBox::TakeKeyOnWholeText(const QKeyEvent& key) {
  if (HeldLineEdit::TakeKeyOnWholeText(key)) return true;
  const qsizetype length = whole_.size();
  if (held_.IsWhole(length)) return false;
  if (key.matches(QKeySequence::DeleteEndOfLine)) {
    const qsizetype caret = Caret();
    Hold(caret, length);
    CopySelection(QClipboard::Clipboard);
    ReplaceWhole(caret, length, {});
  } else if (key.matches(QKeySequence::DeleteCompleteLine)) {
    Hold(0, length);
    CopySelection(QClipboard::Clipboard);
    ReplaceWhole(0, length, {});
  } else {
    return false;
  }
  return true;
}

void SearchBox::ReplaceWhole(qsizetype from, qsizetype to, const QString& text) {
  ReplaceStretch(from, to, text);
  Hold(from + text.size(), from + text.size());
  emit Changed();
}

// Each character is one byte, at the same place.
void SearchBox::ReplaceStretch(qsizetype from, qsizetype to, QStringView text) {
  whole_.replace(from, to - from, text.data(), text.size());
  text_.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), ToThai(text.toString()));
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
  HeldLineEdit::keyPressEvent(&key);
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
