#pragma once
// A QScrollBar that keeps its pictures (see KeptPicture) while it is neither under the pointer nor
// pressed. The meaning box and the list repaint their scroll bars at every new entry and every
// pass of the focus, mostly with nothing about them changed; and the Fusion style draws a scroll
// bar with gradients over its whole length, fills that tall that Qt's raster engine hands them to
// its thread pool and waits: 0.35 ms a paint on a quiet machine, 1 to 3 ms on a busy one.

#include <QScrollBar>

namespace sarovin {

class CachedScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace sarovin
