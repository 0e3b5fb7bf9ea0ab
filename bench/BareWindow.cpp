/*
 * Builds two main windows and hands them back without showing them. Both start from the same menu
 * bar and fixed-size central area, in which controls get absolute coordinates, not a layout. One
 * holds Latin buttons alone, the other a set of Thai controls and keys sized by one placing
 * helper. The controls are children of the area or of a group box in it, so the caller's pointer
 * owns them all.
 */
#include "bench/BareWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/UiLook.h"
#include "data/ThaiText.h"
#include "input/ThaiKeyTable.h"

namespace sarovin::bench {
namespace {

QString Thai(const char* utf8) { return QString::fromUtf8(utf8); }

std::unique_ptr<QMainWindow> MakeWindowWithArea(const QString& menu_caption) {
  auto window = std::make_unique<QMainWindow>();
  window->menuBar()->addAction(menu_caption);
  auto* area = new QWidget(window.get());
  area->setFixedSize(707, 502);
  window->setCentralWidget(area);
  return window;
}

// The toolkit's own face at the window's heights: it finds a face for the Thai letters itself.
template <typename Control>
Control* Place(Control* control, QRect geometry, int font_pixels) {
  // The size is set in pixels, so the text keeps its proportion to the fixed geometry whatever the
  // screen's DPI.
  control->setGeometry(geometry);
  QFont font = control->font();
  font.setPixelSize(font_pixels);
  control->setFont(font);
  return control;
}

// Thai words of the kind the list and the meaning show: a paragraph of them wraps between words.
const char* const kThaiWords[] = {"กกุธานที", "ข้าวเหนียว", "แมวดำ",  "ภาษาไทย",  "พจนานุกรม",
                                  "ความหมาย", "คำศัพท์",   "ตัวอักษร", "ประเทศไทย", "สวัสดี"};

}  // namespace

std::unique_ptr<QMainWindow> MakeBareWindow() {
  auto window = MakeWindowWithArea(QStringLiteral("About"));
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    // Numbers start at 1, so the letters run B, C and on, with A at 26. Number 17 falls in column
    // 1 of row 1, at 48, 336.
    auto* button = new QPushButton(QString(QChar(u'A' + number % 26)), window->centralWidget());
    button->setGeometry(8 + (number % 16) * 40, 300 + (number / 16) * 36, 36, 32);
  }
  return window;
}

std::unique_ptr<QMainWindow> MakeThaiFloorWindow() {
  auto window = MakeWindowWithArea(Thai("เกี่ยวกับโปรแกรม"));
  QWidget* area = window->centralWidget();
  QFont font = window->font();
  font.setPixelSize(WindowFontPixels);
  window->setFont(font);
  Place(new QPushButton(Thai("ค้นหาคำศัพท์ที่ใกล้เคียง"), area), {32, 20, 169, 30}, TextFontPixels);
  Place(new QLineEdit(area), {232, 21, 150, 28}, TextFontPixels);
  Place(new QPushButton(Thai("ค้นหาคำ"), area), {390, 22, 68, 30}, TextFontPixels);
  Place(new QPushButton(Thai("ลบ 1 ตัวอักษร"), area), {465, 22, 99, 30}, TextFontPixels);
  Place(new QPushButton(Thai("ลบทั้งหมด"), area), {572, 22, 80, 30}, TextFontPixels);
  auto* list = Place(new QListWidget(area), {8, 64, 217, 217}, WindowFontPixels);
  // The words repeat in turn: row 10 shows the first one again.
  for (int row = 0; row < 40; ++row) list->addItem(Thai(kThaiWords[row % std::size(kThaiWords)]));
  Place(new QGroupBox(Thai("ป้อนข้อมูลด้วยเมาส์"), area), {232, 56, 469, 225}, WindowFontPixels);
  // Children of this panel take its coordinates: the line edit at 8, 17 lies at 16, 305 in the
  // area.
  auto* panel = Place(new QGroupBox(Thai("ความหมายศัพท์"), area), {8, 288, 693, 209}, WindowFontPixels);
  Place(new QLineEdit(Thai(kThaiWords[0]), panel), {8, 17, 209, 28}, TextFontPixels);
  Place(new QComboBox(panel), {224, 17, 185, 28}, TextFontPixels);
  Place(new QPushButton(Thai("บันทึกศัพท์"), panel), {415, 18, 85, 28}, TextFontPixels);
  QString paragraph;
  // Joined without spaces, so line breaks have to be found inside the Thai text.
  for (int word = 0; word < 60; ++word) paragraph += Thai(kThaiWords[word % std::size(kThaiWords)]);
  Place(new QPlainTextEdit(paragraph, panel), {8, 52, 676, 149}, TextFontPixels);
  for (const ThaiKey& key : ThaiKeyTable()) {
    auto* button = Place(new QPushButton(ToUnicode(std::string(1, key.FaceByte())), area),
                         {key.left, key.top, key.width, key.height}, KeyFontPixels);
    // The keys are siblings of the group boxes, not their children, so stacking order decides
    // which is drawn on top.
    button->raise();
  }
  return window;
}

}  // namespace sarovin::bench
