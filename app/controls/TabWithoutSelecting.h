#pragma once
// A line edit selects its whole text when Tab or a shortcut brings the focus to it. The window's
// single-line boxes keep their caret and select nothing instead: the search box is typed on at its
// end, and a screen reader reads the headword box once, with no selection to announce or to lose.

#include <Qt>

namespace sarovin {

// The reason to hand on to QLineEdit::focusInEvent: the same, but the ones that select everything.
inline Qt::FocusReason ReasonThatKeepsCaret(Qt::FocusReason reason) {
  switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      return Qt::OtherFocusReason;
    default:
      return reason;
  }
}

}  // namespace sarovin
