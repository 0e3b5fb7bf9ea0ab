// Every caption of the window's buttons and keys fits where the style draws it, under each style
// the desktop themes use (Fusion, under KDE's colours and the GTK theme too, and the adwaita-qt
// styles): its shaped width with a margin on each side inside the style's caption rectangle, and,
// as the style draws it, whole, clear of the rectangle's edges.

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <string>
#include <utility>
#include <vector>

#include "app/UiLook.h"
#include "input/ThaiKeyTable.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

// The columns of the caption's strokes on the drawn button: where it differs from the same button
// drawn without its caption.
std::pair<int, int> InkColumns(QPushButton& button) {
  const QImage with = button.grab().toImage();
  const QString caption = button.text();
  button.setText({});
  const QImage without = button.grab().toImage();
  button.setText(caption);
  int left = with.width();
  int right = -1;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return {left, right};
}

class CaptionFitTest : public WindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    previous_style_ = QApplication::style()->name();
    QStyle* style = QStyleFactory::create(QString::fromLatin1(GetParam()));
    ASSERT_NE(style, nullptr) << GetParam() << " is not installed";
    QApplication::setStyle(style);
  }
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setStyle(QStyleFactory::create(previous_style_));
  }

  std::vector<QPushButton*> Captioned() {
    std::vector<QPushButton*> buttons = {Form().GuessB, Form().SearchB, Form().del1charB, Form().delallB,
                                         Form().Button3};
    for (const ThaiKey& key : ThaiKeyTable()) {
      if (key.kind != KeyKind::Picture) buttons.push_back(Form().Key(key.number));
    }
    return buttons;
  }

 private:
  QString previous_style_;
};

TEST_P(CaptionFitTest, EveryCaptionFitsWholeInsideItsFrame) {
  Open();
  for (QPushButton* button : Captioned()) {
    const std::string name = button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"";
    SCOPED_TRACE(name);
    button->setEnabled(true);
    const QRect room = CaptionRect(*button);
    const QFontMetrics metrics(button->font());
    EXPECT_LE(metrics.horizontalAdvance(button->text()) + 2 * CaptionMargin, room.width());
    EXPECT_LE(metrics.tightBoundingRect(button->text()).height(), room.height());
    // As drawn: every stroke there, none at the edge where the style would cut it.
    const auto [left, right] = InkColumns(*button);
    EXPECT_GT(left, room.left()) << "touches the left edge";
    EXPECT_LT(right, room.right()) << "touches the right edge";
    EXPECT_GE(right - left + 1, metrics.tightBoundingRect(button->text()).width() - 1) << "cut";
  }
}

// The design's heights where they fit: Fusion keeps every button's 16 pixels but the widest
// caption's, and every key's 19.
TEST_P(CaptionFitTest, ACaptionKeepsTheDesignsHeightWhereItFits) {
  Open();
  for (QPushButton* button : Captioned()) {
    SCOPED_TRACE(button->objectName().toStdString());
    const bool key = button->objectName().startsWith(u'b') && button->objectName() != u"Button3";
    const int design = key ? KeyFontPixels : TextFontPixels;
    QFont larger = button->font();
    larger.setPixelSize(button->font().pixelSize() + 1);
    const bool larger_fits =
        QFontMetrics(larger).horizontalAdvance(button->text()) + 2 * CaptionMargin <= CaptionRect(*button).width();
    EXPECT_TRUE(button->font().pixelSize() == design || !larger_fits) << "a pixel larger would fit";
    EXPECT_LE(button->font().pixelSize(), design);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, CaptionFitTest, ::testing::Values("Fusion", "Adwaita", "Adwaita-Dark"),
                         [](const auto& style) {
                           std::string name = style.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace sarovin::fixture
