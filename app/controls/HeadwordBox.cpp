/*
 * Shows a headword read-only and turns mouse events into signals for the window. ShowText stores
 * the whole text and has Hold load the part around its start into the line edit. The press and
 * release handlers let QLineEdit act first, then tell the shared click tracker.
 */
#include "app/controls/HeadwordBox.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include "app/UiLook.h"
#include "app/controls/ContextMenu.h"
#include "app/controls/ShownLine.h"
#include "app/controls/TabWithoutSelecting.h"
#include "app/controls/WordUnderPointer.h"

namespace sarovin {

HeadwordBox::HeadwordBox(QWidget* parent) : HeldLineEdit(parent) {
  setReadOnly(true);
  FillOwnBackground(*this);
}

void HeadwordBox::focusInEvent(QFocusEvent* event) {
  QFocusEvent keeping_caret(event->type(), ReasonThatKeepsCaret(event->reason()));
  QLineEdit::focusInEvent(&keeping_caret);
}

void HeadwordBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  clicks_.Pressed(*event);
}

void HeadwordBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (clicks_.Released(*event, rect())) emit Click();
}

void HeadwordBox::ShowText(const ThaiText& text) {
  // Hold cuts its parts out of whole_, so the new text must be stored first.
  whole_ = ToUnicode(text);
  Hold(0, 0);
}

void HeadwordBox::ShowReading(const std::string& lines) {
  const QString reading = QString::fromStdString(lines);
  setToolTip(reading);
  setAccessibleDescription(reading);
}

// The word is found before the box's own handling, which may scroll the view; the part the box
// holds reaches far beyond the view on either side.
void HeadwordBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [start, end] = WordAround(text(), ShownLine(*this).CharacterAt(event->position().x()));
  QLineEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  // Replaces QLineEdit's own selection. The second argument is a length: a word from 3 to 7 is
  // selected with (3, 4).
  setSelection(start, end - start);
  emit DblClick();
}

void HeadwordBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  // Emitted before the menu pops up, so that items a directly connected slot adds are in it when
  // it shows.
  emit MenuOpening(menu);
  PopUpContextMenu(menu, *event);
}

}  // namespace sarovin
