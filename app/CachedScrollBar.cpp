#include "CachedScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>

namespace sarovin {
namespace {

// Everything that decides the picture of a scroll bar that is neither hovered nor pressed.
QString PictureKey(const QStyleOptionSlider& option, qreal pixel_ratio) {
  return QStringLiteral("sarovin-scroll-bar %1 %2x%3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13")
      .arg(pixel_ratio)
      .arg(option.rect.width())
      .arg(option.rect.height())
      .arg(option.state.toInt())
      .arg(static_cast<int>(option.orientation))
      .arg(option.minimum)
      .arg(option.maximum)
      .arg(option.sliderPosition)
      .arg(option.pageStep)
      .arg(option.upsideDown)
      .arg(static_cast<int>(option.direction))
      .arg(option.palette.cacheKey())
      .arg(option.singleStep);
}

}  // namespace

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
  const QString key = PictureKey(option, pixel_ratio);
  QPixmap picture;
  if (!QPixmapCache::find(key, &picture)) {
    picture = QPixmap(size() * pixel_ratio);
    picture.setDevicePixelRatio(pixel_ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    painter.end();
    QPixmapCache::insert(key, picture);
  }
  QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace sarovin
