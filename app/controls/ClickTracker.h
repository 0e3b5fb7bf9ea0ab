#pragma once
// When the entry boxes raise their Click and DblClick, which the window handles: Click when the
// left button is released inside the box after a press inside it, once the box has finished its
// own handling of the release (a drag selection is complete by then), and DblClick on the second
// press of a double-click, after the box has selected the word under the pointer; the release
// that follows raises nothing.

#include <QRect>

class QMouseEvent;

namespace sarovin {

// Tracks one box's press and release to decide when its Click is raised.
class ClickTracker {
 public:
  void Pressed(const QMouseEvent& event);
  void DoubleClicked(const QMouseEvent& event);
  // True when the release completes a click.
  bool Released(const QMouseEvent& event, const QRect& inside);

 private:
  bool left_pressed_ = false;
  bool swallow_release_ = false;
};

}  // namespace sarovin
