#include "KeyFaces.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>

#include "ThaiText.h"

namespace sarovin {
namespace {

// Large enough that the smallest tone mark is clearly drawn, small enough that sara am fits across.
constexpr int kMarkPixelSize = 22;

// The consonant the marks are drawn beside, to find the height at which each one stands: ko kai.
constexpr char kConsonant = '\xA1';

QString Character(char byte) { return ToUnicode(ThaiText(1, byte)); }

QSize PictureSize(const ThaiKey& key) {
  if (key.byte == '\xD8') return {24, 24};  // sara u
  if (key.byte == '\xD9') return {23, 24};  // sara uu
  return {23, 23};
}

QImage Transparent(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The text drawn in black on a canvas much larger than the picture, so nothing is cut off.
QImage DrawOnCanvas(const QString& text, const QFont& font, QSize picture) {
  QImage canvas = Transparent(picture * 3);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(picture.width(), 2 * picture.height()), text);
  return canvas;
}

// Black, with the coverage that `with` has beyond `without`.
QImage AddedInk(const QImage& with, const QImage& without) {
  QImage added = Transparent(with.size());
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      const int alpha = qAlpha(with.pixel(x, y)) - qAlpha(without.pixel(x, y));
      if (alpha > 0) added.setPixel(x, y, qRgba(0, 0, 0, alpha));
    }
  }
  return added;
}

QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Where the canvas goes on the picture: the mark centred across; down so that the consonant it was
// drawn beside would stand in the middle, then moved the least needed to keep the whole mark in.
QPoint CanvasOffset(const QRect& mark, const QRect& consonant, QSize picture) {
  const int dx = (picture.width() - mark.width()) / 2 - mark.left();
  int dy = (picture.height() - consonant.height()) / 2 - consonant.top();
  dy = std::min(dy, picture.height() - 1 - mark.bottom());
  dy = std::max(dy, -mark.top());
  return {dx, dy};
}

}  // namespace

QPixmap MarkPicture(const ThaiKey& key, const QFont& font) {
  QFont sized = font;
  sized.setPixelSize(kMarkPixelSize);
  const QSize size = PictureSize(key);
  const QImage consonant = DrawOnCanvas(Character(kConsonant), sized, size);
  const QImage mark = AddedInk(DrawOnCanvas(Character(kConsonant) + Character(key.byte), sized, size), consonant);

  QImage picture = Transparent(size);
  QPainter painter(&picture);
  painter.drawImage(CanvasOffset(InkBounds(mark), InkBounds(consonant), size), mark);
  painter.end();
  return QPixmap::fromImage(picture);
}

}  // namespace sarovin
