#include "app/controls/HeldLineEdit.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/Accessibility.h"

namespace sarovin {

HeldLineEdit::HeldLineEdit(QWidget* parent) : QLineEdit(parent) {
  // The text has no length limit of its own (a line edit's default is 32767 characters).
  setMaxLength(std::numeric_limits<int>::max());
  connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &HeldLineEdit::CopiedFromBox);
}

qsizetype HeldLineEdit::Caret() const { return held_.ToWhole(cursorPosition()); }

qsizetype HeldLineEdit::SelectionAnchor() const {
  if (!hasSelectedText()) return Caret();
  return held_.ToWhole(cursorPosition() == selectionStart() ? selectionEnd() : selectionStart());
}

QString HeldLineEdit::SelectedWhole() const {
  const qsizetype anchor = SelectionAnchor();
  const qsizetype caret = Caret();
  return whole_.sliced(std::min(anchor, caret), std::abs(caret - anchor));
}

void HeldLineEdit::Hold(qsizetype anchor, qsizetype caret) {
  held_ = HeldParts::Around(whole_.size(), anchor, caret);
  holding_ = true;
  {
    const CaretUntoldWithoutFocus untold(*this);
    setText(held_.HeldText(whole_));
    if (!held_.IsWhole(whole_.size())) ScrollIntoText();
    const int held_anchor = static_cast<int>(held_.ToHeld(anchor));
    const int held_caret = static_cast<int>(held_.ToHeld(caret));
    if (held_anchor == held_caret) {
      setCursorPosition(held_caret);
    } else {
      setSelection(held_anchor, held_caret - held_anchor);
    }
  }
  holding_ = false;
  HeldAfresh();
}

// A line edit sets its scrolling only as it paints, starting from where it scrolled before. With
// that beyond the end of a shorter text, its next paint shows the end of the text wherever the
// caret stands, and only the paint after it shows the caret. A paint that nobody sees, with the
// caret at the end, brings the scrolling into the text first.
void HeldLineEdit::ScrollIntoText() {
  end(false);
  QImage spot(1, 1, QImage::Format_ARGB32_Premultiplied);
  render(&spot, {}, QRegion(0, 0, 1, 1));
}

void HeldLineEdit::KeepSelectionHeld() {
  const qsizetype length = whole_.size();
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

bool HeldLineEdit::TakeKeyOnWholeText(const QKeyEvent& key) {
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
  } else {
    return false;
  }
  return true;
}

// A copy made by the box itself: in its own event handling (keys, the mouse), or from its context
// menu, which acts on the box once the event that opened the menu has ended.
void HeldLineEdit::CopiedFromBox(QClipboard::Mode mode) {
  const bool from_menu = findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
  if (copying_ || (in_event_ == 0 && !from_menu) || !hasSelectedText()) return;
  const qsizetype seam = held_.Seam();
  if (seam >= 0 && selectionStart() < seam && selectionEnd() > seam) CopySelection(mode);
}

void HeldLineEdit::CopySelection(QClipboard::Mode mode) {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (mode == QClipboard::Selection && !clipboard.supportsSelection()) return;
  if (SelectionAnchor() == Caret()) return;
  copying_ = true;
  clipboard.setText(SelectedWhole(), mode);
  copying_ = false;
}

bool HeldLineEdit::event(QEvent* event) {
  ++in_event_;
  const bool taken = QLineEdit::event(event);
  --in_event_;
  if (in_event_ == 0 && !holding_) KeepSelectionHeld();
  return taken;
}

void HeldLineEdit::keyPressEvent(QKeyEvent* event) {
  if (TakeKeyOnWholeText(*event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace sarovin
