/*
 * Builds fonts in one Thai family chosen on first use, and supplies palettes, background fill and
 * the icon. Caption fitting asks the button's current style for its contents rectangle, then
 * lowers the pixel height until the shaped text fits. The button's text, size, font and style must
 * therefore be set beforehand.
 */
#include "app/UiLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "app/ReadableColours.h"

namespace sarovin {
namespace {

QString ChooseThaiFamily() {
  const QStringList installed = QFontDatabase::families(QFontDatabase::Thai);
  for (const char* preferred : {"Loma", "Garuda", "Waree", "Umpush", "Tlwg Typo"}) {
    if (installed.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
  }
  return installed.isEmpty() ? QApplication::font().family() : installed.first();
}

const QString& ThaiFamily() {
  // The lookup runs once, on the first call, so the QApplication must exist by then; families
  // installed later go unnoticed.
  static const QString family = ChooseThaiFamily();
  return family;
}

// The caption's shaped width and its strokes' height fit the rectangle, the margin kept across.
bool CaptionFits(const QString& caption, const QFont& font, const QRect& room) {
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + 2 * CaptionMargin <= room.width() &&
         metrics.tightBoundingRect(caption).height() <= room.height();
}

// No smaller than this part of the design's height: past it a caption would no longer read.
constexpr int kSmallestFitPercent = 60;

}  // namespace

QRect CaptionRect(const QPushButton& button) {
  // The option carries the button's icon, menu and default state, since a style may reserve room
  // for them and so narrow the rectangle.
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  if (button.menu() != nullptr) option.features |= QStyleOptionButton::HasMenu;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

void FitCaptionFont(QPushButton& button) {
  const QRect room = CaptionRect(button);
  QFont font = button.font();
  // A 19 pixel font gives 19 * 60 / 100 = 11, where the loop stops even if the caption still
  // overflows. A font sized in points reports -1, so it is never shrunk.
  const int smallest = font.pixelSize() * kSmallestFitPercent / 100;
  while (font.pixelSize() > smallest && !CaptionFits(button.text(), font, room)) font.setPixelSize(font.pixelSize() - 1);
  button.setFont(font);
}

QFont UiFont(int pixel_height) {
  QFont font(ThaiFamily());
  font.setPixelSize(pixel_height);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

void UseInfoColour(QWidget* control) { control->setPalette(InfoPalette(QApplication::palette())); }

void FillOwnBackground(QWidget& box) {
  // The role selects the palette colour that the automatic fill paints with.
  box.setBackgroundRole(QPalette::Window);
  box.setAutoFillBackground(true);
}

QIcon AppIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    icon.addFile(QStringLiteral(":/icons/sarovin-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

}  // namespace sarovin
