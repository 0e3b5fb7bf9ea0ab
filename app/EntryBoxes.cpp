#include "EntryBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>
#include <limits>
#include <utility>

namespace sarovin {
namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';

// The document keeps line ends as block breaks; in the program's text they are CR LF.
ThaiText WithCrLf(QString text) {
  text.replace(QChar(kParagraphSeparator), QStringLiteral("\r\n"));
  return ToThai(text);
}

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

// Qt wraps a stretch with no place to break a line in time that grows with the square of its
// length (a long address, encoded data); a meaning with a longer stretch than this wraps anywhere.
constexpr qsizetype kLongestStretchWrappedAtWords = 10'000;

qsizetype LongestUnbreakableStretch(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  qsizetype longest = 0;
  qsizetype previous = 0;
  for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
    longest = std::max(longest, next - previous);
    previous = next;
  }
  return longest;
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
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
}

void MeaningBox::ShowText(const ThaiText& text) {
  const QString shown = ToUnicode(text);
  const bool unbreakable =
      shown.size() > kLongestStretchWrappedAtWords && LongestUnbreakableStretch(shown) > kLongestStretchWrappedAtWords;
  setWordWrapMode(unbreakable ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
  setPlainText(shown);
}

ThaiText MeaningBox::Text() const {
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  return WithCrLf(all.selectedText());
}

ThaiText MeaningBox::SelectedText() const { return WithCrLf(textCursor().selectedText()); }

void MeaningBox::ShowFromStart() {
  moveCursor(QTextCursor::Start);
  ensureCursorVisible();
}

// A memo takes Enter for itself, read-only or not; it never reaches the window's default button.
void MeaningBox::keyPressEvent(QKeyEvent* event) {
  QPlainTextEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

void MeaningBox::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  clicks_.Pressed(*event);
}

void MeaningBox::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  if (clicks_.Released(*event, viewport()->rect())) emit Click();
}

// The word is found before the box's own handling, which may scroll the view.
void MeaningBox::mouseDoubleClickEvent(QMouseEvent* event) {
  const QTextCursor word = WordAt(event->position());
  QPlainTextEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  setTextCursor(word);
  emit DblClick();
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
