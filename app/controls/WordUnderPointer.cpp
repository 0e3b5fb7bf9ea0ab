/*
 * Finds the word around a text index and the character under an x, pulling positions past the end
 * back.
 */
#include "app/controls/WordUnderPointer.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace sarovin {

std::pair<int, int> WordAround(const QString& text, int position) {
  if (text.isEmpty()) return {0, 0};
  position = std::min(position, static_cast<int>(text.size()) - 1);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
  finder.setPosition(position);
  // A boundary is itself the start; stepping back would take the previous word: in "ab cd", 3
  // gives {3, 5}.
  const int start = finder.isAtBoundary() ? position : static_cast<int>(finder.toPreviousBoundary());
  finder.setPosition(position);
  const int end = static_cast<int>(finder.toNextBoundary());
  return {std::max(start, 0), end < 0 ? static_cast<int>(text.size()) : end};
}

int CharacterOnLine(const QTextLine& line, const QString& text, qreal x) {
  int last = line.textStart() + line.textLength() - 1;
  while (last > line.textStart() && text.at(last).isSpace()) --last;
  // On an empty line last falls one before the start, so max lifts it back.
  return std::min(line.xToCursor(x, QTextLine::CursorOnCharacter), std::max(last, line.textStart()));
}

}  // namespace sarovin
