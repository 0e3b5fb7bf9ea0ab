#include "app/controls/MeaningBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyleHints>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <limits>
#include <utility>

#include "app/controls/CachedScrollBar.h"
#include "app/controls/TabWithoutSelecting.h"

namespace sarovin {
namespace {

// The word around a position, by the word rules that know Thai (dictionary-based, through libthai);
// the toolkit's own double-click breaks words only at blanks and punctuation, and Thai is
// written without blanks between words.
std::pair<int, int> WordAround(const QString& text, int position) {
  if (text.isEmpty()) return {0, 0};
  position = std::min(position, static_cast<int>(text.size()) - 1);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(position);
  const int start = finder.isAtBoundary() ? position : static_cast<int>(finder.toPreviousBoundary());
  finder.setPosition(position);
  const int end = static_cast<int>(finder.toNextBoundary());
  return {std::max(start, 0), end < 0 ? static_cast<int>(text.size()) : end};
}

// The character under x on a line (x in its layout's coordinates): the one whose glyph holds x,
// not the nearest caret position, which on the right half of a word's last letter is already the
// next word's. Past the line's last letter (beyond its end, or on the blank a wrapped line ends in),
// that letter.
int CharacterOnLine(const QTextLine& line, const QString& text, qreal x) {
  int last = line.textStart() + line.textLength() - 1;
  while (last > line.textStart() && text.at(last).isSpace()) --last;
  return std::min(line.xToCursor(x, QTextLine::CursorOnCharacter), std::max(last, line.textStart()));
}

// The line of a laid-out block at y (in the layout's coordinates); above the first line the first,
// below the last the last.
QTextLine LineAt(const QTextLayout& layout, qreal y) {
  for (int i = 0; i < layout.lineCount() - 1; ++i) {
    if (y < layout.lineAt(i).rect().bottom()) return layout.lineAt(i);
  }
  return layout.lineAt(layout.lineCount() - 1);
}

// Qt lays a paragraph out whole as soon as any of it is shown, in time that grows with its
// length, and with the square of the length of a stretch that has no place to break a line. So
// the box holds a line longer than MeaningBox::LongestBlock as several blocks, each ending where
// the line may break; where each block begins in the shown text tells the box's text back.
// How far back from the longest block a place to break is looked for.
constexpr qsizetype kBreakSearch = 500;

// Where a block of the line that begins at start must end: the last place up to the longest
// block where the line may break, or else the last place that parts no mark from its letter.
// The finders look at a window that ends one character after that limit, and a boundary at
// either end of the window is no boundary of the line.
qsizetype BlockEnd(QStringView line, qsizetype start) {
  const qsizetype window_start = start + MeaningBox::LongestBlock - kBreakSearch;
  const QStringView window = line.sliced(window_start, kBreakSearch + 1);
  for (const auto kind : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
    QTextBoundaryFinder finder(kind, window);
    finder.toEnd();
    if (const qsizetype at = finder.toPreviousBoundary(); at > 0) return window_start + at;
  }
  return start + MeaningBox::LongestBlock;
}

struct MeaningBlocks {
  QString text;                   // the blocks, each ended by '\n' but the last
  std::vector<qsizetype> starts;  // where each block begins in the text split
};

// CR LF, a lone CR and a lone LF each end a line, as in the toolkit's own plain text.
MeaningBlocks SplitIntoBlocks(QStringView text) {
  MeaningBlocks blocks;
  blocks.text.reserve(text.size());
  qsizetype start = 0;
  for (;;) {
    blocks.starts.push_back(start);
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QStringView line = text.sliced(start, end - start);
    qsizetype block_start = 0;
    while (line.size() - block_start > MeaningBox::LongestBlock) {
      const qsizetype block_end = BlockEnd(line, block_start);
      blocks.text += line.sliced(block_start, block_end - block_start);
      blocks.text += u'\n';
      blocks.starts.push_back(start + block_end);
      block_start = block_end;
    }
    blocks.text += line.sliced(block_start);
    if (end == text.size()) return blocks;
    blocks.text += u'\n';
    start = end + (text.sliced(end).startsWith(u"\r\n") ? 2 : 1);
  }
}

// The desktop's line end in place of each of the text's own.
QString WithDesktopLineEnds(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The box paints its whole rectangle, the rounded corners of its frame in the colour of the frame
// around it: a change in the box then repaints the box alone, not the panel under it as well.
void FillOwnBackground(QWidget& box) {
  box.setBackgroundRole(QPalette::Window);
  box.setAutoFillBackground(true);
}

}  // namespace

void ClickTracker::Pressed(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) left_pressed_ = true;
}

void ClickTracker::DoubleClicked(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) swallow_release_ = true;
}

bool ClickTracker::Released(const QMouseEvent& event, const QRect& inside) {
  if (event.button() != Qt::LeftButton) return false;
  const bool click = left_pressed_ && !swallow_release_ && inside.contains(event.position().toPoint());
  left_pressed_ = false;
  swallow_release_ = false;
  return click;
}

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

void MeaningBox::ShowText(const ThaiText& text) {
  const QString shown = ToUnicode(text);
  // The same meaning again (the default entry at every emptied search text, the first entry of a
  // growing prefix): the box goes back to its start as with new text, without laying it out and
  // painting it again.
  if (shown == shown_) {
    // Moving the caret repaints the box, also when it stays where it is.
    if (textCursor().position() != 0 || textCursor().hasSelection()) moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    return;
  }
  shown_ = shown;
  MeaningBlocks blocks = SplitIntoBlocks(shown);
  setPlainText(blocks.text);
  block_starts_ = std::move(blocks.starts);
}

ThaiText MeaningBox::Text() const { return ToThai(shown_); }

ThaiText MeaningBox::SelectedText() const { return ToThai(SelectedUnicode()); }

QString MeaningBox::SelectedUnicode() const {
  const QTextCursor cursor = textCursor();
  return TextBetween(cursor.selectionStart(), cursor.selectionEnd());
}

// The shown text between two positions of the document: the line ends as the text has them, none
// where the box cut a long line.
QString MeaningBox::TextBetween(int start, int end) const {
  const qsizetype from = ShownPosition(start);
  return shown_.sliced(from, ShownPosition(end) - from);
}

qsizetype MeaningBox::ShownPosition(int position) const {
  const QTextBlock block = document()->findBlock(position);
  return block_starts_[static_cast<size_t>(block.blockNumber())] + (position - block.position());
}

bool MeaningBox::ContinuesLine(const QTextBlock& block) const {
  const QTextBlock previous = block.previous();
  if (!previous.isValid()) return false;
  return block_starts_[static_cast<size_t>(block.blockNumber())] ==
         block_starts_[static_cast<size_t>(previous.blockNumber())] + previous.length() - 1;
}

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

// A press soon after a double-click, near its point, is a triple-click: the box selects the block
// under the pointer with the line end after it, and while the button stays down, every block up to
// the pointer. A line longer than the longest block goes on in other blocks, and a triple-click
// selects it whole, as any other line.
void MeaningBox::mousePressEvent(QMouseEvent* event) {
  const bool triple_click = event->button() == Qt::LeftButton && since_double_click_.isValid() &&
                            since_double_click_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                            (event->position() - double_click_point_).manhattanLength() < QApplication::startDragDistance();
  since_double_click_.invalidate();
  QPlainTextEdit::mousePressEvent(event);
  clicks_.Pressed(*event);
  selecting_lines_ = triple_click && textCursor().hasSelection();
  if (selecting_lines_) SelectWholeLines();
}

void MeaningBox::mouseMoveEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseMoveEvent(event);
  if (selecting_lines_ && event->buttons().testFlag(Qt::LeftButton)) SelectWholeLines();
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

// Grows the selection to every block of the lines it touches, the line end after the last included
// as the box's own triple-click includes it.
void MeaningBox::SelectWholeLines() {
  QTextCursor cursor = textCursor();
  QTextBlock first = document()->findBlock(cursor.selectionStart());
  while (ContinuesLine(first)) first = first.previous();
  QTextBlock last = document()->findBlock(std::max(cursor.selectionEnd() - 1, cursor.selectionStart()));
  while (last.next().isValid() && ContinuesLine(last.next())) last = last.next();
  const int start = first.position();
  const int end = std::min(last.position() + last.length(), document()->characterCount() - 1);
  const bool forward = cursor.position() >= cursor.anchor();
  cursor.setPosition(forward ? start : end);
  cursor.setPosition(forward ? end : start, QTextCursor::KeepAnchor);
  // The view stays where the user clicked, not at the far end of a long line.
  const int scrolled = verticalScrollBar()->value();
  setTextCursor(cursor);
  verticalScrollBar()->setValue(scrolled);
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

HeadwordBox::HeadwordBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setMaxLength(std::numeric_limits<int>::max());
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
  setText(ToUnicode(text));
  setCursorPosition(0);  // setting the text leaves the caret, and the view, at its end
}

// The word is found before the box's own handling, which may scroll the view.
void HeadwordBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [start, end] = WordAround(text(), CharacterAt(event->position().x()));
  QLineEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  setSelection(start, end - start);
  emit DblClick();
}

// The box lays its text out as one line, as here, and draws it shifted by its frame, its margins
// and its horizontal scrolling.
int HeadwordBox::CharacterAt(qreal x) {
  QTextLayout layout(text(), font());
  QTextOption option = layout.textOption();
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return CharacterOnLine(line, text(), x - LineShift(line));
}

// The box tells only the nearest caret position of a point, so the shift is the one under which
// the line gives the same nearest positions all across the box. The caret rectangle, which holds
// the caret and a few pixels around it, tells where to look.
int HeadwordBox::LineShift(const QTextLine& line) {
  constexpr int kCaretMargin = 5;
  const int estimate = cursorRect().center().x() - qRound(line.cursorToX(cursorPosition()));
  int best_shift = estimate;
  int best_agreement = -1;
  for (int shift = estimate - kCaretMargin; shift <= estimate + kCaretMargin; ++shift) {
    int agreement = 0;
    for (int x = 0; x < width(); ++x) {
      if (cursorPositionAt(QPoint(x, 0)) == line.xToCursor(x - shift)) ++agreement;
    }
    if (agreement > best_agreement) {
      best_shift = shift;
      best_agreement = agreement;
    }
  }
  return best_shift;
}

}  // namespace sarovin
