#include "EntryBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <limits>
#include <utility>

#include "CachedScrollBar.h"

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

void MeaningBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  SelectWordAt(event->position().toPoint());
  emit DblClick();
}

void MeaningBox::SelectWordAt(QPoint point) {
  QTextCursor cursor = cursorForPosition(point);
  const QTextBlock block = cursor.block();
  const auto [start, end] = WordAround(block.text(), cursor.positionInBlock());
  cursor.setPosition(block.position() + start);
  cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

HeadwordBox::HeadwordBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setMaxLength(std::numeric_limits<int>::max());
  FillOwnBackground(*this);
}

void HeadwordBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  clicks_.Pressed(*event);
}

void HeadwordBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (clicks_.Released(*event, rect())) emit Click();
}

void HeadwordBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  clicks_.DoubleClicked(*event);
  if (event->button() != Qt::LeftButton) return;
  const auto [start, end] = WordAround(text(), cursorPositionAt(event->position().toPoint()));
  setSelection(start, end - start);
  emit DblClick();
}

}  // namespace sarovin
