// The colours of the boxes in the info colour under the palettes that desktop themes give, and the
// window following the desktop's palette when it changes while the window is open.

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/KeyFaces.h"
#include "app/ReadableColours.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using Role = QPalette::ColorRole;

// A desktop's palette: the fallback palette with the given colours in every colour group.
QPalette Desktop(std::initializer_list<std::pair<Role, QColor>> colours) {
  QPalette palette = QApplication::style()->standardPalette();
  for (const auto& [role, colour] : colours) palette.setColor(role, colour);
  return palette;
}

// The palettes of the themes as Qt 6.4 takes them on Debian 12 (only the roles that matter here).
QPalette Fusion() { return QApplication::style()->standardPalette(); }

// Qt's GTK platform theme under a dark GTK theme: a dark window, but the tooltip of the fallback.
QPalette GtkDark() {
  return Desktop({{Role::Window, QColor(50, 50, 50)},     {Role::WindowText, QColor(240, 240, 240)},
                  {Role::Base, QColor(36, 36, 36)},       {Role::Text, QColor(240, 240, 240)},
                  {Role::Button, QColor(50, 50, 50)},     {Role::ButtonText, QColor(240, 240, 240)},
                  {Role::ToolTipBase, QColor(255, 255, 220)}, {Role::ToolTipText, QColor(0, 0, 0)},
                  {Role::Highlight, QColor(48, 140, 198)}, {Role::HighlightedText, QColor(240, 240, 240)}});
}

// The adwaita-qt style: a light window with a dark, translucent tooltip.
QPalette AdwaitaQt() {
  return Desktop({{Role::Window, QColor(246, 245, 244)},       {Role::WindowText, QColor(46, 52, 54)},
                  {Role::Base, QColor(255, 255, 255)},         {Role::Text, QColor(46, 52, 54)},
                  {Role::Button, QColor(246, 245, 244)},       {Role::ButtonText, QColor(46, 52, 54)},
                  {Role::ToolTipBase, QColor(53, 53, 53, 178)}, {Role::ToolTipText, QColor(255, 255, 255)},
                  {Role::Highlight, QColor(53, 132, 228)},     {Role::HighlightedText, QColor(255, 255, 255)}});
}

QPalette AdwaitaQtDark() {
  return Desktop({{Role::Window, QColor(53, 53, 53)},         {Role::WindowText, QColor(238, 238, 236)},
                  {Role::Base, QColor(45, 45, 45)},           {Role::Text, QColor(238, 238, 236)},
                  {Role::Button, QColor(55, 55, 55)},         {Role::ButtonText, QColor(238, 238, 236)},
                  {Role::ToolTipBase, QColor(38, 38, 38, 178)}, {Role::ToolTipText, QColor(255, 255, 255)},
                  {Role::Highlight, QColor(21, 83, 158)},     {Role::HighlightedText, QColor(255, 255, 255)}});
}

QPalette BreezeDark() {
  return Desktop({{Role::Window, QColor(42, 46, 50)},     {Role::WindowText, QColor(252, 252, 252)},
                  {Role::Base, QColor(27, 30, 32)},       {Role::Text, QColor(252, 252, 252)},
                  {Role::Button, QColor(49, 54, 59)},     {Role::ButtonText, QColor(252, 252, 252)},
                  {Role::ToolTipBase, QColor(49, 54, 59)}, {Role::ToolTipText, QColor(252, 252, 252)},
                  {Role::Highlight, QColor(61, 174, 233)}, {Role::HighlightedText, QColor(252, 252, 252)}});
}

QColor Opaque(QColor colour) {
  colour.setAlpha(255);
  return colour;
}

std::string Hex(const QColor& colour) { return colour.name().toStdString(); }

// Whether two colours are the same within the given steps a channel.
bool Near(const QColor& a, const QColor& b, int steps) {
  return std::abs(a.red() - b.red()) <= steps && std::abs(a.green() - b.green()) <= steps &&
         std::abs(a.blue() - b.blue()) <= steps;
}

TEST(ContrastRatioTest, MeasuresAsTheWcagDoes) {
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21);
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(100, 150, 200), QColor(100, 150, 200)), 1);
  // The lightest greys that still read on white, and the darkest that do not.
  EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

struct ThemeCase {
  const char* name;
  QPalette desktop;
  Role ground;  // the desktop's role the boxes take their ground from
  Role text;
  bool highlight_kept;  // the theme's highlight reads as it is
};

// In every colour group: the box's pair from the theme's own roles, readable; the selection in the
// theme's highlighted text, on the theme's highlight or on a shade of its hue that reads well.
TEST(InfoPaletteTest, EachThemesBoxesTakeAPairOfTheThemeThatReads) {
  const QPalette no_tooltip_pair = Desktop({{Role::ToolTipBase, QColor(200, 200, 200)}, {Role::ToolTipText, QColor(170, 170, 170)}});
  const QPalette only_window_pair = Desktop({{Role::ToolTipBase, QColor(200, 200, 200)}, {Role::ToolTipText, QColor(170, 170, 170)},
                                             {Role::Base, QColor(90, 90, 90)},        {Role::Text, QColor(60, 60, 60)}});
  const std::vector<ThemeCase> cases = {
      {"Fusion", Fusion(), Role::ToolTipBase, Role::ToolTipText, false},
      {"the GTK theme, dark", GtkDark(), Role::ToolTipBase, Role::ToolTipText, false},
      {"adwaita-qt", AdwaitaQt(), Role::ToolTipBase, Role::ToolTipText, false},
      {"adwaita-qt dark", AdwaitaQtDark(), Role::ToolTipBase, Role::ToolTipText, true},
      {"Breeze Dark", BreezeDark(), Role::ToolTipBase, Role::ToolTipText, false},
      {"a tooltip that does not read", no_tooltip_pair, Role::Base, Role::Text, false},
      {"only the window's pair reads", only_window_pair, Role::Window, Role::WindowText, false},
  };
  for (const ThemeCase& theme : cases) {
    SCOPED_TRACE(theme.name);
    const QPalette info = InfoPalette(theme.desktop);
    // The boxes are never disabled; a theme's disabled colours are dimmed on purpose.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      SCOPED_TRACE(group);
      const QColor ground = info.color(group, Role::Base);
      const QColor text = info.color(group, Role::Text);
      EXPECT_EQ(ground, Opaque(theme.desktop.color(group, theme.ground)));
      EXPECT_EQ(text, Opaque(theme.desktop.color(group, theme.text)));
      EXPECT_GE(ContrastRatio(ground, text), ReadableContrast);
      EXPECT_EQ(info.color(group, Role::Button), ground) << "the header and the drop-down button";
      EXPECT_EQ(info.color(group, Role::ButtonText), text);
      EXPECT_EQ(info.color(group, Role::WindowText), text);

      const QColor highlight = info.color(group, Role::Highlight);
      const QColor selected_text = info.color(group, Role::HighlightedText);
      const QColor theme_highlight = theme.desktop.color(group, Role::Highlight);
      EXPECT_EQ(selected_text, theme.desktop.color(group, Role::HighlightedText));
      if (theme.highlight_kept) {
        EXPECT_EQ(highlight, theme_highlight);
      } else {
        EXPECT_NEAR(highlight.hsvHue(), theme_highlight.hsvHue(), 2);
        EXPECT_GE(ContrastRatio(highlight, selected_text), 7);
      }
      EXPECT_GE(ContrastRatio(highlight, selected_text), ReadableContrast);
    }
    // The window's own colour stays under the boxes: the headword and meaning boxes fill their
    // corners with it.
    EXPECT_FALSE(info.isBrushSet(QPalette::Active, Role::Window));
  }
}

TEST(InfoPaletteTest, WhereNoPairOfTheThemeReadsTheOneThatReadsBest) {
  const QPalette grey = Desktop({{Role::ToolTipBase, QColor(128, 128, 128)}, {Role::ToolTipText, QColor(150, 150, 150)},
                                 {Role::Base, QColor(128, 128, 128)},        {Role::Text, QColor(90, 90, 90)},
                                 {Role::Window, QColor(128, 128, 128)},      {Role::WindowText, QColor(110, 110, 110)}});
  const QPalette info = InfoPalette(grey);
  EXPECT_EQ(info.color(QPalette::Active, Role::Base), QColor(128, 128, 128));
  EXPECT_EQ(info.color(QPalette::Active, Role::Text), QColor(90, 90, 90));
}

// Every theme's keys: an enabled letter that reads on the key face, and a disabled one that still
// reads on its face at no more than half the enabled one's contrast; and a theme whose button text
// does not read on its buttons, whose letters then come from another of its pairs, or black.
TEST(KeyPaletteTest, EnabledLettersReadAndDisabledOnesStillReadAtHalfTheirContrast) {
  const QPalette faint_button_text = Desktop({{Role::Button, QColor(100, 100, 100)}, {Role::ButtonText, QColor(130, 130, 130)},
                                              {Role::WindowText, QColor(255, 255, 255)}});
  const QPalette nothing_reads = Desktop({{Role::Button, QColor(200, 200, 200)}, {Role::ButtonText, QColor(170, 170, 170)},
                                          {Role::WindowText, QColor(180, 180, 180)}, {Role::Text, QColor(220, 220, 220)}});
  const std::vector<std::tuple<const char*, QPalette, QColor>> cases = {
      {"Fusion", Fusion(), Fusion().color(Role::ButtonText)},
      {"the GTK theme, dark", GtkDark(), GtkDark().color(Role::ButtonText)},
      {"adwaita-qt", AdwaitaQt(), AdwaitaQt().color(Role::ButtonText)},
      {"adwaita-qt dark", AdwaitaQtDark(), AdwaitaQtDark().color(Role::ButtonText)},
      {"Breeze Dark", BreezeDark(), BreezeDark().color(Role::ButtonText)},
      {"a faint button text", faint_button_text, QColor(255, 255, 255)},
      {"no pair of the theme reads", nothing_reads, QColor(0, 0, 0)},
  };
  for (const auto& [name, desktop, letter] : cases) {
    SCOPED_TRACE(name);
    const QPalette keys = KeyPalette(desktop);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      EXPECT_EQ(Hex(keys.color(group, Role::ButtonText)), Hex(letter));
      EXPECT_GE(ContrastRatio(keys.color(group, Role::ButtonText), desktop.color(group, Role::Button)), ReadableContrast);
    }
    const QColor face = desktop.color(QPalette::Disabled, Role::Button);
    const double enabled = ContrastRatio(keys.color(QPalette::Active, Role::ButtonText), face);
    const double disabled = ContrastRatio(keys.color(QPalette::Disabled, Role::ButtonText), face);
    EXPECT_GE(disabled, DisabledKeyContrast);
    EXPECT_GE(enabled / disabled, EnabledOverDisabledKeyContrast);
    EXPECT_NEAR(disabled, std::sqrt(enabled), 0.05) << "as far from the face as from the enabled letter";
  }
}

// The window on the palette of a desktop, restored when the test ends.
class ThemeColoursTest : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    QApplication::setPalette(desktop_);
  }

  // The boxes in the info colour, each with the parts that draw its text.
  std::vector<std::pair<const char*, QWidget*>> InfoBoxes() {
    return {{"list", Form().sg1},
            {"list header", Form().sg1->HeaderRow()},
            {"list rows", Form().sg1->viewport()},
            {"headword box", Form().keltextedit},
            {"history box", Form().HistoryL},
            {"opened history list", Form().HistoryL->view()},
            {"opened history list rows", Form().HistoryL->view()->viewport()},
            {"meaning box", Form().Memo1}};
  }

  void ExpectTheColoursOf(const QPalette& desktop) {
    const QPalette info = InfoPalette(desktop);
    for (const auto& [name, box] : InfoBoxes()) {
      SCOPED_TRACE(name);
      for (const Role role : {Role::Base, Role::Text, Role::Button, Role::ButtonText, Role::Highlight, Role::HighlightedText}) {
        EXPECT_EQ(box->palette().color(QPalette::Active, role), info.color(QPalette::Active, role)) << "role " << role;
      }
    }
    EXPECT_EQ(Form().palette().color(Role::Window), desktop.color(Role::Button)) << "the window in the button face";
    const QPalette keys = KeyPalette(desktop);
    for (const auto group : {QPalette::Active, QPalette::Disabled}) {
      EXPECT_EQ(Form().Key(1)->palette().color(group, Role::ButtonText), keys.color(group, Role::ButtonText));
    }
    ExpectMarksIn(keys);
    ExpectListRowsIn(info);
  }

  // The picture keys' marks in the key text colour, enabled and disabled.
  void ExpectMarksIn(const QPalette& keys) {
    for (const int number : {52, 57, 68}) {
      SCOPED_TRACE(number);
      const QIcon icon = Form().Key(number)->icon();
      const QSize size = Form().Key(number)->iconSize();
      for (const auto& [mode, group] : {std::pair{QIcon::Normal, QPalette::Active}, std::pair{QIcon::Disabled, QPalette::Disabled}}) {
        const QColor ink = InkOf(icon.pixmap(size, mode));
        const QColor expected = keys.color(group, Role::ButtonText);
        EXPECT_TRUE(Near(ink, expected, 2)) << "mode " << mode << ": " << Hex(ink) << ", not " << Hex(expected);
      }
    }
  }

  // The list's rows, drawn from the pictures it keeps: the ground right of a row's text, and its text.
  void ExpectListRowsIn(const QPalette& info) {
    ResultList& list = *Form().sg1;
    const QImage rows = list.viewport()->grab().toImage();
    const QRect row = list.visualRect(list.model()->index(1, 0));
    const QColor ground = rows.pixelColor(row.right() - 3, row.center().y());
    EXPECT_EQ(Hex(ground), Hex(info.color(QPalette::Active, Role::Base)));
    // The strokes of the list's small font, smoothed, come near their colour.
    EXPECT_TRUE(Shows(rows, row, info.color(QPalette::Active, Role::Text), 48)) << "the row's text";
  }

  // The colour of the fullest coverage of a picture drawn on a transparent ground.
  static QColor InkOf(const QPixmap& picture) {
    const QImage image = picture.toImage();
    QColor ink(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y).alpha() > ink.alpha()) ink = image.pixelColor(x, y);
      }
    }
    return ink;
  }

  // Whether a pixel in the rectangle is the colour, within the steps a channel.
  static bool Shows(const QImage& image, const QRect& rect, const QColor& colour, int steps = 0) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        if (Near(image.pixelColor(x, y), colour, steps)) return true;
      }
    }
    return false;
  }

  const QPalette desktop_ = QApplication::palette();
};

// Qt's GTK platform theme under a dark theme keeps the pale yellow tooltip: the boxes write on it
// in its black text, not in the light text of the dark window.
TEST_F(ThemeColoursTest, UnderADarkDesktopTheBoxesWriteInTheTooltipText) {
  QApplication::setPalette(GtkDark());
  Open();
  ExpectTheColoursOf(GtkDark());
  EXPECT_EQ(Form().keltextedit->palette().color(Role::Text), QColor(0, 0, 0));
}

// The style draws a drop-down list as a button, which Fusion lightens to near white from a pale
// ground; the closed history box shows its field in the info colour, as the headword box beside it.
TEST_F(ThemeColoursTest, TheClosedHistoryBoxShowsItsFieldInTheInfoColour) {
  Open();
  HistoryBox& box = *Form().HistoryL;
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = false;
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const QImage face = box.grab().toImage();
  const QColor info = QApplication::palette().color(Role::ToolTipBase);
  EXPECT_EQ(face.pixelColor(field.center()), info);
  EXPECT_EQ(face.pixelColor(field.left() + 2, field.top() + 2), info);
  const QImage headword_box = Form().keltextedit->grab().toImage();
  EXPECT_EQ(headword_box.pixelColor(headword_box.width() - 8, headword_box.height() / 2), info) << "right of its text";
}

// The list's header says what the search found; its label is drawn in the header's text colour.
TEST_F(ThemeColoursTest, TheListHeaderShowsItsLabelInTheTextColour) {
  QApplication::setPalette(BreezeDark());
  Open();
  QHeaderView& header = *Form().sg1->HeaderRow();
  const QImage drawn = header.grab().toImage();
  EXPECT_TRUE(Shows(drawn, drawn.rect(), header.palette().color(Role::ButtonText)));
}

// The user switches the desktop to a dark theme and back while the window is open; then a theme
// changes the tooltip text alone, which a picture kept by its ground colour alone would miss.
TEST_F(ThemeColoursTest, APaletteChangeWhileTheWindowIsOpenIsFollowed) {
  Open();
  ExpectTheColoursOf(desktop_);
  QPalette blue_tooltip_text = BreezeDark();
  blue_tooltip_text.setColor(Role::ToolTipText, QColor(120, 200, 255));
  for (const auto& [name, desktop] : {std::pair{"dark", BreezeDark()}, std::pair{"light again", desktop_},
                                      std::pair{"dark again", BreezeDark()}, std::pair{"another text", blue_tooltip_text}}) {
    SCOPED_TRACE(name);
    QApplication::setPalette(desktop);
    QApplication::processEvents();
    ExpectTheColoursOf(desktop);
  }
}

}  // namespace
}  // namespace sarovin::fixture
