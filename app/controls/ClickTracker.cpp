/*
 * Left press and double-click set flags that the next left release reads and clears.
 */
#include "app/controls/ClickTracker.h"

#include <QMouseEvent>

namespace sarovin {

void ClickTracker::Pressed(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) left_pressed_ = true;
}

void ClickTracker::DoubleClicked(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) swallow_release_ = true;
}

bool ClickTracker::Released(const QMouseEvent& event, const QRect& inside) {
  if (event.button() != Qt::LeftButton) return false;
  const bool click = left_pressed_ && !swallow_release_ && inside.contains(event.position().toPoint());
  // Both flags are cleared even when no click results, so nothing carries over to the next press.
  left_pressed_ = false;
  swallow_release_ = false;
  return click;
}

}  // namespace sarovin
