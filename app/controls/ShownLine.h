#pragma once
// The one line of text a line edit shows, laid out as the line edit lays it out, and where in the
// box the line edit draws it. A line edit tells only the nearest caret position of a point: the
// character whose glyph is under the pointer (for a double-click's word), and each character's
// rectangle (for a screen reader), come from this line.

#include <QTextLayout>
#include <QTextLine>

class QLineEdit;

namespace sarovin {

class ShownLine {
 public:
  explicit ShownLine(QLineEdit& box);
  ShownLine(const ShownLine&) = delete;
  ShownLine& operator=(const ShownLine&) = delete;

  // Where the caret before the position stands, in the box's coordinates.
  qreal CaretX(int position) const { return shift_ + line_.cursorToX(position); }
  // The character under x, in the box's coordinates (see CharacterOnLine).
  int CharacterAt(qreal x) const;

 private:
  int ShiftIn(QLineEdit& box) const;

  QTextLayout layout_;
  QTextLine line_;
  int shift_ = 0;  // how far right of the box's left edge the box draws the line
};

}  // namespace sarovin
