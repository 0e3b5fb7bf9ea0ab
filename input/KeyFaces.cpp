#include "KeyFaces.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <optional>

#include "ThaiText.h"

namespace sarovin {
namespace {

// Large enough that the smallest tone mark is clearly drawn, small enough that sara am fits across.
constexpr int kMarkPixelSize = 22;

// The consonant the marks are drawn beside, to find the height at which each one stands: ko kai.
constexpr char kConsonant = '\xA1';

// Where the text starts on its canvas, and the canvas: room for what a Thai font draws at the mark
// size around the consonant, marks stacked above it and below it included.
constexpr QPoint kTextOrigin(kMarkPixelSize, 2 * kMarkPixelSize);
constexpr QSize kCanvasSize(3 * kMarkPixelSize, 3 * kMarkPixelSize);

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

// The text drawn in black on its canvas.
QImage DrawOnCanvas(const QString& text, const QFont& font) {
  QImage canvas = Transparent(kCanvasSize);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(kTextOrigin, text);
  return canvas;
}

const QRgb* Row(const QImage& image, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }

QRect InkBounds(const QImage& image) {
  QRect bounds;
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = Row(image, y);
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// The consonant's coverage and ink, drawn once for every mark of one font.
struct Consonant {
  QFont font;
  QImage coverage;
  QRect ink;
};

const Consonant& ConsonantDrawnWith(const QFont& font) {
  // The window draws all its marks with one font.
  static std::optional<Consonant> kept;
  if (!kept || kept->font != font) {
    QImage coverage = DrawOnCanvas(Character(kConsonant), font);
    const QRect ink = InkBounds(coverage);
    kept = Consonant{font, std::move(coverage), ink};
  }
  return *kept;
}

// Black, with the coverage that `with` has beyond `without`; both are canvases in the same format.
QImage AddedInk(const QImage& with, const QImage& without) {
  QImage added = Transparent(with.size());
  const int width = with.width();
  for (int y = 0; y < with.height(); ++y) {
    const QRgb* with_row = Row(with, y);
    const QRgb* without_row = Row(without, y);
    auto* added_row = reinterpret_cast<QRgb*>(added.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int alpha = qAlpha(with_row[x]) - qAlpha(without_row[x]);
      if (alpha > 0) added_row[x] = qRgba(0, 0, 0, alpha);
    }
  }
  return added;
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

// The mark in black at its place on the picture.
QImage BlackMark(const ThaiKey& key, const QFont& font) {
  QFont sized = font;
  sized.setPixelSize(kMarkPixelSize);
  const Consonant& consonant = ConsonantDrawnWith(sized);
  const QImage mark = AddedInk(DrawOnCanvas(Character(kConsonant) + Character(key.byte), sized), consonant.coverage);
  const QSize size = PictureSize(key);
  QImage picture = Transparent(size);
  QPainter painter(&picture);
  painter.drawImage(CanvasOffset(InkBounds(mark), consonant.ink, size), mark);
  return picture;
}

QPixmap Coloured(QImage black_mark, const QColor& ink) {
  QPainter painter(&black_mark);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(black_mark.rect(), ink);
  painter.end();
  return QPixmap::fromImage(black_mark);
}

}  // namespace

QPixmap MarkPicture(const ThaiKey& key, const QFont& font, const QColor& ink) {
  return Coloured(BlackMark(key, font), ink);
}

QIcon MarkIcon(const ThaiKey& key, const QFont& font, const QPalette& palette) {
  const QImage black_mark = BlackMark(key, font);
  QIcon icon;
  icon.addPixmap(Coloured(black_mark, palette.color(QPalette::Active, QPalette::ButtonText)), QIcon::Normal);
  icon.addPixmap(Coloured(black_mark, palette.color(QPalette::Disabled, QPalette::ButtonText)), QIcon::Disabled);
  return icon;
}

}  // namespace sarovin
