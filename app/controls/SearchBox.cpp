#include "app/controls/SearchBox.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <limits>

#include "app/Accessibility.h"
#include "app/controls/TabWithoutSelecting.h"
#include "input/ThaiKeyboardLayout.h"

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
  connect(this, &QLineEdit::textChanged, this, &SearchBox::HeldTextChanged);
  connect(this, &QLineEdit::cursorPositionChanged, this, &SearchBox::RememberSelection);
  connect(this, &QLineEdit::selectionChanged, this, &SearchBox::RememberSelection);
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &SearchBox::CopiedFromBox);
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

void SearchBox::MoveCaretToEnd() {
  const qsizetype end = whole_.size();
  if (held_.StillHold(end, end, end)) {
    setCursorPosition(static_cast<int>(text().size()));
  } else {
    Hold(end, end);
  }
}

qsizetype SearchBox::Caret() const { return held_.ToWhole(cursorPosition()); }

qsizetype SearchBox::SelectionAnchor() const {
  if (!hasSelectedText()) return Caret();
  return held_.ToWhole(cursorPosition() == selectionStart() ? selectionEnd() : selectionStart());
}

// Qt reports an edit also where it put back what it took (a character typed over itself, the same
// text pasted over all of it, an undo to the same text): that is no change. Only the stretch the
// edit replaced is compared, never the whole text.
void SearchBox::HeldTextChanged(const QString& held) {
  if (holding_) return;
  const HeldEdit edit = EditBetween(last_held_, held, last_selection_start_, last_selection_end_);
  last_held_ = held;
  const qsizetype from = held_.ToWhole(edit.from, edit.from < edit.to);
  const qsizetype to = held_.ToWhole(edit.to);
  const QStringView inserted = QStringView(held).sliced(edit.from, edit.inserted);
  if (QStringView(whole_).sliced(from, to - from) == inserted) return;
  ReplaceStretch(from, to, inserted);
  const HeldParts after = held_.AfterEdit(edit);
  // The undo history knows nothing of the hidden text that went with the edit.
  rehold_ = rehold_ || after.Parts().size() < held_.Parts().size();
  held_ = after;
  emit Changed();
}

void SearchBox::RememberSelection() {
  if (holding_) return;
  const bool selected = hasSelectedText();
  last_selection_start_ = selected ? selectionStart() : cursorPosition();
  last_selection_end_ = selected ? selectionEnd() : cursorPosition();
}

void SearchBox::Hold(qsizetype anchor, qsizetype caret) {
  held_ = HeldParts::Around(whole_.size(), anchor, caret);
  const QString held = held_.HeldText(whole_);
  holding_ = true;
  {
    const CaretUntoldWithoutFocus untold(*this);
    setText(held);
    const int held_anchor = static_cast<int>(held_.ToHeld(anchor));
    const int held_caret = static_cast<int>(held_.ToHeld(caret));
    if (held_anchor == held_caret) {
      setCursorPosition(held_caret);
    } else {
      setSelection(held_anchor, held_caret - held_anchor);
    }
  }
  holding_ = false;
  last_held_ = held;
  rehold_ = false;
  RememberSelection();
}

void SearchBox::KeepSelectionHeld() {
  const qsizetype length = whole_.size();
  if (rehold_) {
    Hold(SelectionAnchor(), Caret());
    return;
  }
  if (held_.IsWhole(length) && length <= HeldParts::HeldWholeUpTo) return;
  // Selecting all the line edit holds (from its menu, by a triple-click) selects the whole text.
  const bool all_held_selected = hasSelectedText() && selectionStart() == 0 && selectionEnd() == text().size();
  const bool ends_held = held_.Parts().front().start == 0 && held_.Parts().back().end == length;
  if (all_held_selected && !ends_held) {
    Hold(0, length);
    return;
  }
  const qsizetype anchor = SelectionAnchor();
  const qsizetype caret = Caret();
  if (!held_.StillHold(length, anchor, caret)) Hold(anchor, caret);
}

bool SearchBox::TakeKeyOnWholeText(const QKeyEvent& key) {
  const qsizetype length = whole_.size();
  if (held_.IsWhole(length)) return false;
  auto matches = [&key](QKeySequence::StandardKey line, QKeySequence::StandardKey block) {
    return key.matches(line) || key.matches(block);
  };
  if (matches(QKeySequence::MoveToStartOfLine, QKeySequence::MoveToStartOfBlock)) {
    Hold(0, 0);
  } else if (matches(QKeySequence::MoveToEndOfLine, QKeySequence::MoveToEndOfBlock)) {
    Hold(length, length);
  } else if (matches(QKeySequence::SelectStartOfLine, QKeySequence::SelectStartOfBlock)) {
    Hold(SelectionAnchor(), 0);
    CopySelection(QClipboard::Selection);
  } else if (matches(QKeySequence::SelectEndOfLine, QKeySequence::SelectEndOfBlock)) {
    Hold(SelectionAnchor(), length);
    CopySelection(QClipboard::Selection);
  } else if (key.matches(QKeySequence::SelectAll)) {
    Hold(0, length);
    CopySelection(QClipboard::Selection);
  } else if (key.matches(QKeySequence::DeleteEndOfLine)) {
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

void SearchBox::CopiedFromBox(QClipboard::Mode mode) {
  if (copying_ || in_event_ == 0 || !hasSelectedText()) return;
  const qsizetype seam = held_.Seam();
  if (seam >= 0 && selectionStart() < seam && selectionEnd() > seam) CopySelection(mode);
}

void SearchBox::CopySelection(QClipboard::Mode mode) {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (mode == QClipboard::Selection && !clipboard.supportsSelection()) return;
  const qsizetype anchor = SelectionAnchor();
  const qsizetype caret = Caret();
  if (anchor == caret) return;
  copying_ = true;
  clipboard.setText(whole_.sliced(std::min(anchor, caret), std::abs(caret - anchor)), mode);
  copying_ = false;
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

bool SearchBox::event(QEvent* event) {
  ++in_event_;
  const bool taken = QLineEdit::event(event);
  --in_event_;
  if (in_event_ == 0 && !holding_) KeepSelectionHeld();
  return taken;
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
  if (TakeKeyOnWholeText(key)) {
    event->accept();
    return;
  }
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
