#include "app/controls/KeptPicture.h"

#include <QBrush>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFontMetrics>
#include <QIODevice>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <type_traits>
#include <utility>

namespace sarovin {
namespace {

// A key of parts, each after a '|'.
class Key {
 public:
  explicit Key(const char* kind) : text_(QString::fromLatin1(kind)) {}

  Key& operator<<(const QString& part) {
    text_ += u'|';
    text_ += part;
    return *this;
  }
  template <typename Value>
  Key& operator<<(Value value) {
    if constexpr (std::is_enum_v<Value>) {
      return *this << static_cast<std::underlying_type_t<Value>>(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
      return *this << QString::number(value, 'g', 17);
    } else {
      return *this << QString::number(value);
    }
  }
  template <typename Enum>
  Key& operator<<(QFlags<Enum> flags) {
    return *this << flags.toInt();
  }

  QString Take() { return std::move(text_); }

 private:
  QString text_;
};

// A brush by its bytes (style, colour, gradient, transform), its picture by the picture's cache key.
QString BrushKey(const QBrush& brush) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  if (brush.style() == Qt::TexturePattern) {
    stream << brush.texture().cacheKey() << brush.transform();
  } else {
    stream << brush;
  }
  return QString::fromLatin1(bytes.toBase64());
}

// Every field of QStyleOption but where it stands and styleObject, which names the object it is
// drawn for, not how it looks (the style reads it for its animations; a kept picture is of a still
// state). A QFontMetrics does not tell its font: its measures stand for it.
Key OptionKey(const char* drawn, const QStyleOption& option) {
  Key key(drawn);
  const QFontMetrics& metrics = option.fontMetrics;
  key << option.version << option.type << option.state << option.direction << option.rect.width()
      << option.rect.height() << metrics.ascent() << metrics.descent() << metrics.leading()
      << metrics.averageCharWidth() << metrics.maxWidth() << metrics.xHeight() << metrics.fontDpi()
      << option.palette.cacheKey();
  return key;
}

}  // namespace

QString StyleOptionKey(const char* drawn, const QStyleOptionSlider& option) {
  Key key = OptionKey(drawn, option);
  key << option.subControls << option.activeSubControls << option.orientation << option.minimum << option.maximum
      << option.tickPosition << option.tickInterval << option.upsideDown << option.sliderPosition
      << option.sliderValue << option.singleStep << option.pageStep << option.notchTarget << option.dialWrapping
      << option.keyboardModifiers;
  return key.Take();
}

// Left out beside the common ones: the widget and the model index, which name what the item is
// drawn for; what they decide reaches the other fields (the widget's state and palette, the
// item's data).
QString StyleOptionKey(const char* drawn, const QStyleOptionViewItem& option) {
  Key key = OptionKey(drawn, option);
  key << option.displayAlignment << option.decorationAlignment << option.textElideMode << option.decorationPosition
      << option.decorationSize.width() << option.decorationSize.height() << option.font.key()
      << option.showDecorationSelected << option.features << option.locale.bcp47Name()
      << option.locale.numberOptions() << option.checkState << option.icon.cacheKey() << option.text
      << option.viewItemPosition << BrushKey(option.backgroundBrush);
  return key.Take();
}

QPixmap KeptPicture(const QString& key, QSize size, qreal pixel_ratio, const QColor& ground,
                    const std::function<void(QPainter&)>& draw) {
  Key canvas("canvas");
  canvas << size.width() << size.height() << pixel_ratio << quint64{ground.rgba64()} << key;
  // The cache counts a picture's pixels, not its key: a key of a kilobyte or two (a row's text, its
  // brush) would take as much again outside the cache's bound. Kept by its digest instead.
  const QString kept_as = QString::fromLatin1(
      QCryptographicHash::hash(canvas.Take().toUtf8(), QCryptographicHash::Sha256).toBase64());
  QPixmap picture;
  if (QPixmapCache::find(kept_as, &picture)) return picture;
  picture = QPixmap(size * pixel_ratio);
  picture.setDevicePixelRatio(pixel_ratio);
  picture.fill(ground);
  QPainter painter(&picture);
  draw(painter);
  painter.end();
  QPixmapCache::insert(kept_as, picture);
  return picture;
}

void ForgetKeptPictures() { QPixmapCache::clear(); }

}  // namespace sarovin
