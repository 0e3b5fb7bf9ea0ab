#include "app/controls/KeptPicture.h"

#include <QPainter>
#include <QPixmapCache>

namespace sarovin {

QPixmap KeptPicture(const QString& key, QSize size, qreal pixel_ratio, const QColor& ground,
                    const std::function<void(QPainter&)>& draw) {
  QPixmap picture;
  if (QPixmapCache::find(key, &picture)) return picture;
  picture = QPixmap(size * pixel_ratio);
  picture.setDevicePixelRatio(pixel_ratio);
  picture.fill(ground);
  QPainter painter(&picture);
  draw(painter);
  painter.end();
  QPixmapCache::insert(key, picture);
  return picture;
}

}  // namespace sarovin
