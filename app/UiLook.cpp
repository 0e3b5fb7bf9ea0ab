#include "UiLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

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
  static const QString family = ChooseThaiFamily();
  return family;
}

}  // namespace

QFont UiFont(int pixel_height) {
  QFont font(ThaiFamily());
  font.setPixelSize(pixel_height);
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  return font;
}

void UseInfoColour(QWidget* control) {
  const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, info);
  palette.setColor(QPalette::Button, info);
  control->setPalette(palette);
}

QIcon AppIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QFont font = UiFont(15);
  font.setBold(true);
  painter.setFont(font);
  const QString letter = QString::fromUtf8("พ");
  const QRect area(0, 0, 15, 15);
  painter.setPen(QColor(192, 192, 192));
  painter.drawText(area.translated(1, 1), Qt::AlignCenter, letter);
  painter.setPen(QColor(0, 0, 255));
  painter.drawText(area, Qt::AlignCenter, letter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace sarovin
