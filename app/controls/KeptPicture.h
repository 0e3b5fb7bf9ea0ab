#pragma once
// Pictures of controls kept in the toolkit's pixmap cache: drawn once, then drawn again from the
// cache while none of the values that decide them changes.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QPainter;

namespace sarovin {

inline QString PictureKeyPart(const QString& text) { return text; }
template <typename Number>
QString PictureKeyPart(Number number) {
  return QString::number(number);
}

// The key of a picture: its kind and every value that decides how it looks.
template <typename... Values>
QString PictureKey(const char* kind, const Values&... values) {
  QStringList parts{QString::fromLatin1(kind)};
  (parts.append(PictureKeyPart(values)), ...);
  return parts.join(u'|');
}

// The kept picture of the key, or a new one of the size (in device-independent pixels) that `draw`
// paints over the ground colour and that is kept from then on.
QPixmap KeptPicture(const QString& key, QSize size, qreal pixel_ratio, const QColor& ground,
                    const std::function<void(QPainter&)>& draw);

}  // namespace sarovin
