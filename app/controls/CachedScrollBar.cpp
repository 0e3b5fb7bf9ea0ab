#include "app/controls/CachedScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionSlider>

#include "app/controls/KeptPicture.h"

namespace sarovin {

void CachedScrollBar::paintEvent(QPaintEvent* event) {
  // Under the pointer or while pressed, a part of the bar is drawn highlighted or sunk: the style
  // draws it afresh.
  if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  const auto draw = [&](QPainter& painter) {
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  };
  const QPixmap picture =
      KeptPicture(StyleOptionKey("scroll bar", option), size(), devicePixelRatioF(), Qt::transparent, draw);
  QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace sarovin
