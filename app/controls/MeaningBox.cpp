#include "app/controls/MeaningBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "app/UiLook.h"
#include "app/controls/CachedScrollBar.h"
#include "app/controls/ContextMenu.h"
#include "app/controls/WordUnderPointer.h"

namespace sarovin {
namespace {

// The line of a laid-out block at y (in the layout's coordinates); above the first line the first,
// below the last the last.
QTextLine LineAt(const QTextLayout& layout, qreal y) {
  for (int i = 0; i < layout.lineCount() - 1; ++i) {
    if (y < layout.lineAt(i).rect().bottom()) return layout.lineAt(i);
  }
  return layout.lineAt(layout.lineCount() - 1);
}

// The desktop's line end in place of each of the text's own.
QString WithDesktopLineEnds(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

size_t BlockNumber(const QTextBlock& block) { return static_cast<size_t>(block.blockNumber()); }

}  // namespace

MeaningBox::MeaningBox(QWidget* parent) : QPlainTextEdit(parent) {
  // Every new meaning and every pass of the focus repaints the scroll bar.
  setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A stretch wider than the box, a long address say, wraps where it must instead of being cut off.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  FillOwnBackground(*this);
}

void MeaningBox::ShowText(const QString& text) {
  // The same meaning again (the default entry at every emptied search text, the first entry of a
  // growing prefix): the box goes back to its start as with new text, without laying it out and
  // painting it again.
  if (text == shown_.Text()) {
    // Moving the caret repaints the box, also when it stays where it is.
    if (textCursor().position() != 0 || textCursor().hasSelection()) moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    return;
  }
  shown_ = MeaningBlocks(text);
  setPlainText(shown_.DocumentText());
}

ThaiText MeaningBox::SelectedText() const { return ToThai(SelectedUnicode()); }

// The shown text between the selection's ends: the line ends as the text has them, none where the
// box cut a long line.
QString MeaningBox::SelectedUnicode() const {
  const QTextCursor cursor = textCursor();
  const qsizetype from = ShownPosition(cursor.selectionStart());
  return shown_.Text().sliced(from, ShownPosition(cursor.selectionEnd()) - from);
}

qsizetype MeaningBox::ShownPosition(int position) const {
  const QTextBlock block = document()->findBlock(position);
  return shown_.TextPosition(BlockNumber(block), position - block.position());
}

bool MeaningBox::ContinuesLine(const QTextBlock& block) const { return shown_.ContinuesLine(BlockNumber(block)); }

// A copy holds the desktop's line end for each of the meaning's own, and none where the box cut a
// long line.
QMimeData* MeaningBox::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(WithDesktopLineEnds(SelectedUnicode()));
  return data;
}

void MeaningBox::ShowFromStart() {
  moveCursor(QTextCursor::Start);
  ensureCursorVisible();
}

// A memo takes Enter for itself, read-only or not; it never reaches the window's default button.
void MeaningBox::keyPressEvent(QKeyEvent* event) {
  QPlainTextEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

// A press soon after a double-click, near its point, is a triple-click: the box selects the line
// under the pointer with the line end after it, and while the button stays down, every line up to
// the pointer. The toolkit's own triple-click selects blocks, and a block need not be a line (see
// MeaningBlocks): a long line goes on over several blocks, and a meaning of many lines holds
// several in one block.
void MeaningBox::mousePressEvent(QMouseEvent* event) {
  const bool triple_click = event->button() == Qt::LeftButton && since_double_click_.isValid() &&
                            since_double_click_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                            (event->position() - double_click_point_).manhattanLength() < QApplication::startDragDistance();
  since_double_click_.invalidate();
  QPlainTextEdit::mousePressEvent(event);
  clicks_.Pressed(*event);
  selecting_lines_ = triple_click && textCursor().hasSelection();
  if (!selecting_lines_) return;
  clicked_line_ = LineAround(cursorForPosition(event->position().toPoint()).position());
  SelectLinesTo(event->position());
}

void MeaningBox::mouseMoveEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseMoveEvent(event);
  if (selecting_lines_ && event->buttons().testFlag(Qt::LeftButton)) SelectLinesTo(event->position());
}

void MeaningBox::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) selecting_lines_ = false;
  if (clicks_.Released(*event, viewport()->rect())) emit Click();
}

// The word is found before the box's own handling, which may scroll the view.
void MeaningBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QTextCursor word = WordAt(event->position());
  QPlainTextEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  since_double_click_.start();
  double_click_point_ = event->position();
  setTextCursor(word);
  emit DblClick();
}

MeaningBox::Line MeaningBox::LineAround(int position) const {
  const QTextBlock block = document()->findBlock(position);
  const QString text = block.text();
  const int in_block = position - block.position();
  Line line;
  const qsizetype separator_before = in_block > 0 ? text.lastIndexOf(QChar::LineSeparator, in_block - 1) : -1;
  if (separator_before >= 0) {
    line.start = block.position() + static_cast<int>(separator_before) + 1;
  } else {
    QTextBlock first = block;
    while (ContinuesLine(first)) first = first.previous();
    line.start = first.position();
  }
  const qsizetype separator_after = text.indexOf(QChar::LineSeparator, in_block);
  if (separator_after >= 0) {
    line.end = block.position() + static_cast<int>(separator_after) + 1;
  } else {
    QTextBlock last = block;
    while (last.next().isValid() && ContinuesLine(last.next())) last = last.next();
    line.end = std::min(last.position() + last.length(), document()->characterCount() - 1);
  }
  return line;
}

void MeaningBox::SelectLinesTo(QPointF point) {
  const Line pointed = LineAround(cursorForPosition(point.toPoint()).position());
  const bool forward = pointed.start >= clicked_line_.start;
  QTextCursor cursor = textCursor();
  cursor.setPosition(forward ? clicked_line_.start : clicked_line_.end);
  cursor.setPosition(forward ? std::max(pointed.end, clicked_line_.end) : pointed.start, QTextCursor::KeepAnchor);
  // The view stays where the user clicked, not at the far end of a long line.
  const int scrolled = verticalScrollBar()->value();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(scrolled);
}

void MeaningBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  emit MenuOpening(menu);
  PopUpContextMenu(menu, *event);
}

QTextCursor MeaningBox::WordAt(QPointF point) const {
  QTextCursor cursor = cursorForPosition(point.toPoint());
  const QTextBlock block = cursor.block();
  const QPointF in_block = point - blockBoundingGeometry(block).translated(contentOffset()).topLeft();
  const int character = CharacterOnLine(LineAt(*block.layout(), in_block.y()), block.text(), in_block.x());
  const auto [start, end] = WordAround(block.text(), character);
  cursor.setPosition(block.position() + start);
  cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
  return cursor;
}

}  // namespace sarovin
