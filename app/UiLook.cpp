/*
 * Supplies the window's fonts, info colours, self-painted backgrounds and icon. UiFont builds
 * every font on one Thai family, picked on its first call and then kept. That call needs a running
 * QApplication, since the pick queries the font database.
 */
#include "app/UiLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

#include "app/ReadableColours.h"

namespace sarovin {
namespace {

QString ChooseThaiFamily() {
  const QStringList installed = QFontDatabase::families(QFontDatabase::Thai);
  for (const char* preferred : {"Loma", "Garuda", "Waree", "Umpush", "Tlwg Typo"}) {
    if (installed.contains(QString::fromLatin1(preferred))) return QString::fromLatin1(preferred);
  }
  // With none of the preferred families installed, the first in the database's own order serves,
  // whatever its style.
  return installed.isEmpty() ? QApplication::font().family() : installed.first();
}

const QString& ThaiFamily() {
  static const QString family = ChooseThaiFamily();
  return family;
}

}  // namespace

QFont UiFont(int pixel_height) {
  QFont font(ThaiFamily());
  // Pixels, not points, keep text in proportion to the layout's pixel rectangles.
  font.setPixelSize(pixel_height);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

void UseInfoColour(QWidget* control) { control->setPalette(InfoPalette(QApplication::palette())); }

void FillOwnBackground(QWidget& box) {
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
