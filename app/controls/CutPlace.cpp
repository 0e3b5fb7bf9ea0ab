#include "app/controls/CutPlace.h"

#include <QTextBoundaryFinder>

namespace sarovin {

// The finders look at a window that ends one character after `most`, and a boundary at either end
// of the window is no boundary of the text.
qsizetype CutPlace(QStringView text, qsizetype most, qsizetype reach) {
  const qsizetype window_start = most - reach;
  const QStringView window = text.sliced(window_start, reach + 1);
  for (const auto kind : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
    QTextBoundaryFinder finder(kind, window);
    finder.toEnd();
    if (const qsizetype at = finder.toPreviousBoundary(); at > 0) return window_start + at;
  }
  return most;
}

}  // namespace sarovin
