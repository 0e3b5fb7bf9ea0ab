#include "app/controls/ShownLine.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <ranges>

#include "app/controls/WordUnderPointer.h"

namespace sarovin {
namespace {

// The first x from `from` to `to` where `reached` holds, for a `reached` that holds from some x
// on, and at `to`.
template <typename Reached>
int FirstWhere(int from, int to, Reached reached) {
  return *std::ranges::partition_point(std::views::iota(from, to + 1), [&](int x) { return !reached(x); });
}

}  // namespace

ShownLine::ShownLine(QLineEdit& box) : layout_(box.text(), box.font()) {
  QTextOption option = layout_.textOption();
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout_.setTextOption(option);
  layout_.beginLayout();
  line_ = layout_.createLine();
  layout_.endLayout();
  shift_ = ShiftIn(box);
}

int ShownLine::CharacterAt(qreal x) const { return CharacterOnLine(line_, layout_.text(), x - shift_); }

// The box draws the line shifted by its frame, its margins and its horizontal scrolling, none of
// which it tells; but its nearest caret position at a point is the line's nearest position at the
// point less the shift, which is a whole number of pixels. So the first pixel of the box where the
// caret position changes, less the first pixel of the line where it changes the same way, is the
// shift. The text is Thai and Latin, left to right: the positions grow with x. (The caret
// rectangle gives the shift too, but only through the few pixels the box puts around the caret,
// which it does not tell either.) An empty text has no character to find: any shift does.
int ShownLine::ShiftIn(QLineEdit& box) const {
  const auto caret_at = [&box](int x) { return box.cursorPositionAt(QPoint(x, 0)); };
  const int last_x = box.width() - 1;
  const int before = caret_at(0);
  if (caret_at(last_x) == before) return 0;
  const int box_x = FirstWhere(0, last_x, [&](int x) { return caret_at(x) != before; });
  const int after = caret_at(box_x);
  const int line_x = FirstWhere(static_cast<int>(std::floor(line_.cursorToX(before))),
                                static_cast<int>(std::ceil(line_.cursorToX(after))),
                                [&](int x) { return line_.xToCursor(x) >= after; });
  return box_x - line_x;
}

}  // namespace sarovin
