#include "app/ThaiStandardTexts.h"

#include <QCoreApplication>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <iterator>

namespace sarovin {
namespace {

struct StandardText {
  const char* context;  // the Qt class that translates it
  const char* english;  // Qt's source text, with its mnemonic
  const char* thai;
};

// Qt appends an item's shortcut (a tab and "Ctrl+Z") itself, after the translated text.
constexpr StandardText StandardTexts[] = {
    {"QLineEdit", "&Undo", "ยกเลิกการทำ"},
    {"QLineEdit", "&Redo", "ทำซ้ำ"},
    {"QLineEdit", "Cu&t", "ตัด"},
    {"QLineEdit", "&Copy", "คัดลอก"},
    {"QLineEdit", "&Paste", "วาง"},
    {"QLineEdit", "Delete", "ลบ"},
    {"QLineEdit", "Select All", "เลือกทั้งหมด"},
    {"QWidgetTextControl", "&Undo", "ยกเลิกการทำ"},
    {"QWidgetTextControl", "&Redo", "ทำซ้ำ"},
    {"QWidgetTextControl", "Cu&t", "ตัด"},
    {"QWidgetTextControl", "&Copy", "คัดลอก"},
    {"QWidgetTextControl", "Copy &Link Location", "คัดลอกที่อยู่ลิงก์"},
    {"QWidgetTextControl", "&Paste", "วาง"},
    {"QWidgetTextControl", "Delete", "ลบ"},
    {"QWidgetTextControl", "Select All", "เลือกทั้งหมด"},
    {"QScrollBar", "Scroll here", "เลื่อนมาที่นี่"},
    {"QScrollBar", "Top", "บนสุด"},
    {"QScrollBar", "Bottom", "ล่างสุด"},
    {"QScrollBar", "Page up", "เลื่อนขึ้นหนึ่งหน้า"},
    {"QScrollBar", "Page down", "เลื่อนลงหนึ่งหน้า"},
    {"QScrollBar", "Scroll up", "เลื่อนขึ้น"},
    {"QScrollBar", "Scroll down", "เลื่อนลง"},
    {"QScrollBar", "Left edge", "ซ้ายสุด"},
    {"QScrollBar", "Right edge", "ขวาสุด"},
    {"QScrollBar", "Page left", "เลื่อนซ้ายหนึ่งหน้า"},
    {"QScrollBar", "Page right", "เลื่อนขวาหนึ่งหน้า"},
    {"QScrollBar", "Scroll left", "เลื่อนซ้าย"},
    {"QScrollBar", "Scroll right", "เลื่อนขวา"},
    {"QPlatformTheme", "OK", "ตกลง"},
    {"QGnomeTheme", "&OK", "ตกลง"},  // the GNOME and GTK themes give the button a mnemonic
};

class ThaiTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source_text, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (context == nullptr || source_text == nullptr) return {};
    const auto found = std::find_if(std::begin(StandardTexts), std::end(StandardTexts), [&](const StandardText& text) {
      return std::strcmp(text.context, context) == 0 && std::strcmp(text.english, source_text) == 0;
    });
    return found != std::end(StandardTexts) ? QString::fromUtf8(found->thai) : QString();
  }
  // Qt tells the widgets of a new translator only when it is not empty.
  bool isEmpty() const override { return false; }
};

}  // namespace

void UseThaiStandardTexts(QObject* owner) { QCoreApplication::installTranslator(new ThaiTranslator(owner)); }

}  // namespace sarovin
