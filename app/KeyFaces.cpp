#include "app/KeyFaces.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "data/ThaiText.h"

namespace sarovin {
namespace {

// Large enough that the smallest tone mark is clearly drawn, small enough that sara am fits across;
// in pixels of a picture drawn at scale 1.
constexpr int kMarkPixelSize = 22;

// The consonant the marks are drawn beside, to find the height at which each one stands: ko kai.
constexpr char kConsonant = '\xA1';

// Where the text starts on its canvas, and the canvas: room for what a Thai font draws at the mark
// size around the consonant, marks stacked above it and below it included.
QPoint TextOrigin(int mark_pixels) { return {mark_pixels, 2 * mark_pixels}; }
QSize CanvasSize(int mark_pixels) { return {3 * mark_pixels, 3 * mark_pixels}; }

QString Character(char byte) { return ToUnicode(ThaiText(1, byte)); }

QImage Transparent(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// The text drawn in black on its canvas; the font has its pixel size.
QImage DrawOnCanvas(const QString& text, const QFont& font) {
  QImage canvas = Transparent(CanvasSize(font.pixelSize()));
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(TextOrigin(font.pixelSize()), text);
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

// The mark in black at its place on the picture, drawn at the scale: a picture of that many
// device pixels to each pixel of the key.
QImage BlackMark(const ThaiKey& key, const QFont& font, qreal scale) {
  QFont sized = font;
  sized.setPixelSize(qRound(kMarkPixelSize * scale));
  const Consonant& consonant = ConsonantDrawnWith(sized);
  const QImage mark = AddedInk(DrawOnCanvas(Character(kConsonant) + Character(key.byte), sized), consonant.coverage);
  const QSize size = MarkPictureSize(key) * scale;
  QImage picture = Transparent(size);
  QPainter painter(&picture);
  painter.drawImage(CanvasOffset(InkBounds(mark), consonant.ink, size), mark);
  return picture;
}

QPixmap Coloured(QImage black_mark, const QColor& ink, qreal scale) {
  QPainter painter(&black_mark);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(black_mark.rect(), ink);
  painter.end();
  QPixmap picture = QPixmap::fromImage(black_mark);
  picture.setDevicePixelRatio(scale);
  return picture;
}

// Draws the mark for each size and scale it is asked for, at the device's own resolution, in the
// button text colour of the mode; each picture is kept once drawn, since a key's face is drawn at
// every repaint of the key.
class MarkIconEngine : public QIconEngine {
 public:
  MarkIconEngine(const ThaiKey& key, const QFont& font, const QPalette& palette)
      : key_(key),
        font_(font),
        normal_ink_(palette.color(QPalette::Active, QPalette::ButtonText)),
        disabled_ink_(palette.color(QPalette::Disabled, QPalette::ButtonText)) {}

  QIconEngine* clone() const override { return new MarkIconEngine(*this); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return MarkPictureSize(key_).scaled(size, Qt::KeepAspectRatio).boundedTo(MarkPictureSize(key_));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1);
  }

  // `size` is in device pixels; the picture fills it at the scale that fits.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal) override {
    const QSize picture = MarkPictureSize(key_);
    const qreal scale = std::min(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    if (!(scale > 0)) return {};
    const bool disabled = mode == QIcon::Disabled;
    const auto key = std::tuple(size.width(), size.height(), disabled);
    auto kept = pictures_.find(key);
    if (kept == pictures_.end()) {
      QPixmap drawn = Coloured(BlackMark(key_, font_, scale), disabled ? disabled_ink_ : normal_ink_, 1);
      kept = pictures_.emplace(key, std::move(drawn)).first;
    }
    return kept->second;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatioF();
    QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect.topLeft(), picture);
  }

 private:
  ThaiKey key_;
  QFont font_;
  QColor normal_ink_;
  QColor disabled_ink_;
  std::map<std::tuple<int, int, bool>, QPixmap> pictures_;
};

}  // namespace

QSize MarkPictureSize(const ThaiKey& key) {
  if (key.byte == '\xD8') return {24, 24};  // sara u
  if (key.byte == '\xD9') return {23, 24};  // sara uu
  return {23, 23};
}

QPixmap MarkPicture(const ThaiKey& key, const QFont& font, const QColor& ink, qreal scale) {
  return Coloured(BlackMark(key, font, scale), ink, scale);
}

QIcon MarkIcon(const ThaiKey& key, const QFont& font, const QPalette& palette) {
  return QIcon(new MarkIconEngine(key, font, palette));
}

}  // namespace sarovin
