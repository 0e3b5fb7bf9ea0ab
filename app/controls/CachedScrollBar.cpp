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
  const qreal pixel_ratio = devicePixelRatioF();
  const QString key = PictureKey("scroll bar", pixel_ratio, option.rect.width(), option.rect.height(),
                                 option.state.toInt(), static_cast<int>(option.orientation), option.minimum,
                                 option.maximum, option.sliderPosition, option.pageStep, option.singleStep,
                                 option.upsideDown, static_cast<int>(option.direction), option.palette.cacheKey());
  const QPixmap picture = KeptPicture(key, size(), pixel_ratio, Qt::transparent, [&](QPainter& painter) {
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  });
  QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace sarovin
