/*
 * Checks the pictures drawn for the keys whose face is a Thai mark, by looking at their pixels.
 * The keys come from ThaiKeyTable, and kPictures says what size each picture has and where its ink
 * may lie. MarkPicture is tested first, for place, colour and distinctness; MarkIcon is then
 * tested for the palette's colours and against MarkPicture at device pixel ratio 2. All tests draw
 * with the one font that the fixture picks.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <set>
#include <utility>
#include <vector>

#include "app/KeyFaces.h"
#include "data/ThaiText.h"
#include "input/ThaiKeyTable.h"

namespace sarovin {
namespace {

// Loma if installed, else the first family that covers Thai. With none, the default font comes
// back and SetUp fails on it.
QFont ThaiFont() {
  const QStringList families = QFontDatabase::families(QFontDatabase::Thai);
  if (families.contains(QStringLiteral("Loma"))) return QFont(QStringLiteral("Loma"));
  return families.isEmpty() ? QFont() : QFont(families.front());
}

std::vector<ThaiKey> PictureKeys() {
  std::vector<ThaiKey> keys;
  for (const ThaiKey& key : ThaiKeyTable()) {
    if (key.kind == KeyKind::Picture) keys.push_back(key);
  }
  return keys;
}

// Grows a rectangle by each pixel that is not fully transparent, faint edges included. A blank
// image leaves it empty, which callers must rule out first.
QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Smoothed edges pass, since black at partial opacity still has all three channels at zero.
bool InkIsBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) > 0 && (qRed(pixel) != 0 || qGreen(pixel) != 0 || qBlue(pixel) != 0)) return false;
    }
  }
  return true;
}

// Where the ink lies, measured against the picture's middle row.
enum class Height { Above, Below, AboveToBaseline };

struct PictureCase {
  int number;
  // In pixels at device pixel ratio 1; the test multiplies it by the scale.
  QSize size;
  Height height;
};

const PictureCase kPictures[] = {
    {52, {23, 23}, Height::AboveToBaseline},  // sara am: ring above, hook down to the line
    {56, {23, 23}, Height::Above}, {57, {23, 23}, Height::Above}, {58, {23, 23}, Height::Above},
    {59, {23, 23}, Height::Above}, {60, {23, 23}, Height::Above}, {61, {23, 23}, Height::Above},
    {62, {23, 23}, Height::Above}, {63, {23, 23}, Height::Above}, {64, {23, 23}, Height::Above},
    {65, {23, 23}, Height::Above}, {66, {23, 23}, Height::Above},
    {67, {24, 24}, Height::Below},  // sara u
    {68, {23, 24}, Height::Below},  // sara uu
};

class KeyFacesTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test's body from running, so no picture is judged in a font
  // without Thai.
  void SetUp() override { ASSERT_TRUE(QFontDatabase::families(QFontDatabase::Thai).contains(font_.family())); }
  QFont font_ = ThaiFont();
};

// Keeps kPictures in step with the key table: a picture key added to one alone fails here. Sets
// make the order of the rows irrelevant.
TEST_F(KeyFacesTest, EachPictureKeyHasOnePictureCase) {
  std::set<int> numbers;
  for (const PictureCase& picture : kPictures) numbers.insert(picture.number);
  std::set<int> picture_keys;
  for (const ThaiKey& key : PictureKeys()) picture_keys.insert(key.number);
  EXPECT_EQ(numbers, picture_keys);
}

// At device pixel ratios 1 and 2: a picture drawn at 2 has twice the pixels each way, the same rules.
TEST_F(KeyFacesTest, PicturesShowTheBlackMarkAloneAtItsHeightCentredAcross) {
  for (const PictureCase& picture : kPictures) {
    for (const int scale : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "b" << picture.number << " at scale " << scale);
      const QPixmap pixmap = MarkPicture(KeyByNumber(picture.number), font_, Qt::black, scale);
      EXPECT_EQ(pixmap.devicePixelRatio(), scale);
      EXPECT_EQ(MarkPictureSize(KeyByNumber(picture.number)), picture.size);
      const QImage image = pixmap.toImage();
      ASSERT_EQ(image.size(), picture.size * scale);
      // The bottom left corner must be clear: the picture has no background of its own.
      EXPECT_EQ(qAlpha(image.pixel(0, image.height() - 1)), 0);
      EXPECT_TRUE(InkIsBlack(image));

      const QRect ink = InkBounds(image);
      // Needed before the switch: an empty QRect has its bottom at -1 and would pass as Above.
      ASSERT_FALSE(ink.isEmpty());
      // Rounded down: a height of 23 gives 11, so a mark above must end by row 10; a height of 24
      // gives 12, so a mark below starts at row 13 or later.
      const int middle = image.height() / 2;
      switch (picture.height) {
        case Height::Above:
          EXPECT_LT(ink.bottom(), middle) << "a consonant would show below the mark";
          break;
        case Height::Below:
          EXPECT_GT(ink.top(), middle) << "a consonant would show above the mark";
          break;
        case Height::AboveToBaseline:
          EXPECT_LT(ink.top(), image.height() / 4);
          EXPECT_GT(ink.bottom(), middle);
          EXPECT_LT(ink.bottom(), image.height() - 1) << "sara am stands on the line, not below it";
          break;
      }
      const int left_margin = ink.left();
      // QRect's right is the last column inside, hence the 1: ink in columns 5 to 17 of 23 leaves
      // 5 on either side.
      const int right_margin = image.width() - 1 - ink.right();
      // One pixel of ratio 1 may be left over, which is two at scale 2.
      EXPECT_LE(std::abs(left_margin - right_margin), scale);
    }
  }
}

TEST_F(KeyFacesTest, EveryMarkHasItsOwnPicture) {
  std::vector<QImage> images;
  for (const ThaiKey& key : PictureKeys()) {
    const QImage image = MarkPicture(key, font_, Qt::black).toImage();
    // Images of different sizes are unequal anyway, so this matters among the 23 by 23 ones.
    for (const QImage& earlier : images) EXPECT_NE(image, earlier) << "b" << key.number;
    images.push_back(image);
  }
}

// The colour of the most opaque pixel, and its opacity.
std::pair<QColor, int> StrongestInk(const QImage& image) {
  // Starts at opacity 0, so a blank image returns 0 and fails the caller's check on alpha.
  QColor strongest = Qt::transparent;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.alpha() > strongest.alpha()) strongest = pixel;
    }
  }
  return {QColor(strongest.red(), strongest.green(), strongest.blue()), strongest.alpha()};
}

TEST_F(KeyFacesTest, AnIconDrawsTheMarkInTheButtonTextColourOfItsMode) {
  QPalette palette;
  // The two colours lie far apart, so an icon that used the wrong group's colour could not pass.
  palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(10, 20, 30));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(190, 190, 190));
  for (const ThaiKey& key : PictureKeys()) {
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    const QIcon icon = MarkIcon(key, font_, palette);
    const QSize size = MarkPicture(key, font_, Qt::black).size();
    for (const auto& [mode, ink] : {std::pair{QIcon::Normal, QColor(10, 20, 30)}, std::pair{QIcon::Disabled, QColor(190, 190, 190)}}) {
      const QImage image = icon.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(image.size(), size);
      const auto [colour, alpha] = StrongestInk(image);
      EXPECT_GE(alpha, 200) << "the mark is drawn";
      // The differences of the three channels are summed, and 6 leaves room for rounding only: the
      // two inks differ by 180 + 170 + 160 = 510.
      EXPECT_LE(std::abs(colour.red() - ink.red()) + std::abs(colour.green() - ink.green()) + std::abs(colour.blue() - ink.blue()), 6)
          << "mode " << mode << ": " << colour.name().toStdString();
    }
  }
}

// A key's icon on a screen of device pixel ratio 2 is the mark drawn at that ratio, not the
// picture of ratio 1 scaled up.
TEST_F(KeyFacesTest, AnIconDrawsTheMarkAtTheDevicePixelRatioOfItsScreen) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
  for (const ThaiKey& key : PictureKeys()) {
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    const QIcon icon = MarkIcon(key, font_, palette);
    // The size is given at ratio 1, so 23 by 23 comes back as 46 by 46 pixels.
    const QPixmap shown = icon.pixmap(MarkPictureSize(key), 2.0, QIcon::Normal);
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    // QImage's comparison also looks at the format, so both sides are brought to the same one.
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              MarkPicture(key, font_, Qt::black, 2).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

}  // namespace
}  // namespace sarovin
