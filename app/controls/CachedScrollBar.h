#pragma once
// A scroll bar that keeps its last pictures. The style draws a scroll bar slowly (gradients over
// its whole length), and the boxes repaint theirs at every new entry and every pass of the focus,
// mostly with nothing about it changed.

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
