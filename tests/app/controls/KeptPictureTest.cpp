// The kept pictures: the key of a picture changes with every field of the style option that decides
// how it looks, so that no field is left out; and a kept picture is drawn again for another canvas.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/controls/KeptPicture.h"

namespace sarovin {
namespace {

// Tests StyleOptionKey by altering one field of a filled-in option at a time and comparing the key
// with that of the untouched option. Each test lists the changes for its own option type, and the
// shared helper adds those common to every style option, then checks the fields that must leave
// the key alone. KeptPicture is tested apart, with a drawing callback that counts its calls, so a
// picture that was reused can be told from one drawn again.
template <typename Option>
struct Change {
  const char* field;
  std::function<void(Option&)> apply;
};

// The fields that every style option has.
template <typename Option>
std::vector<Change<Option>> CommonChanges() {
  // Each entry has to differ from what Initialise and the test set, or the key would rightly stay
  // the same. The palette entry alters the inactive group while the option's state is active, so
  // the key has to cover more than the group in use.
  return {
      {"version", [](Option& o) { o.version += 1; }},
      {"type", [](Option& o) { o.type = QStyleOption::SO_Default; }},
      {"a state flag set", [](Option& o) { o.state |= QStyle::State_HasFocus; }},
      {"a state flag cleared", [](Option& o) { o.state &= ~QStyle::State_Enabled; }},
      {"direction", [](Option& o) { o.direction = Qt::RightToLeft; }},
      {"rect's width", [](Option& o) { o.rect.setWidth(o.rect.width() + 1); }},
      {"rect's height", [](Option& o) { o.rect.setHeight(o.rect.height() + 1); }},
      {"font metrics of another size",
       [](Option& o) {
         // Starts from the same font that Initialise measures, so that size is the only difference
         // between the two metrics.
         QFont font = QApplication::font();
         font.setPixelSize(31);
         o.fontMetrics = QFontMetrics(font);
       }},
      {"font metrics of a bold font",
       [](Option& o) {
         QFont font = QApplication::font();
         font.setBold(true);
         o.fontMetrics = QFontMetrics(font);
       }},
      {"palette", [](Option& o) { o.palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::red); }},
  };
}

// What does not decide the picture: where the option stands, and the objects it names.
template <typename Option>
std::vector<Change<Option>> CommonSameness() {
  // Static because the returned functions take its address after this call has ended.
  static QWidget other;
  return {
      {"rect's place", [](Option& o) { o.rect.moveTo(30, 400); }},
      {"style object", [](Option& o) { o.styleObject = &other; }},
  };
}

// Takes both lists by value because it appends the common entries to them. A failure prints the
// field's name, which points straight at what the key leaves out or wrongly takes in.
template <typename Option>
void ExpectEveryChangeChangesTheKey(const char* drawn, const Option& base, std::vector<Change<Option>> changes,
                                    std::vector<Change<Option>> sameness) {
  const QString base_key = StyleOptionKey(drawn, base);
  for (const Change<Option>& change : CommonChanges<Option>()) changes.push_back(change);
  for (const Change<Option>& change : changes) {
    // A fresh copy for each change keeps the changes from adding up. Otherwise the first one would
    // make all later keys differ from the base and hide a field that the key does not read.
    Option changed = base;
    change.apply(changed);
    EXPECT_NE(StyleOptionKey(drawn, changed), base_key) << change.field;
  }
  for (const Change<Option>& change : CommonSameness<Option>()) sameness.push_back(change);
  for (const Change<Option>& change : sameness) {
    Option changed = base;
    change.apply(changed);
    EXPECT_EQ(StyleOptionKey(drawn, changed), base_key) << change.field;
  }
  // Two different things drawn from equal options must not share a picture, so the name is part of
  // the key too.
  EXPECT_NE(StyleOptionKey("something else", base), base_key) << "what is drawn";
}

// Sets the starting values that the common changes rely on: enabled is set so that it can be
// cleared, focus is absent so that it can be added, and the direction is left to right so that it
// can be turned. Call it before filling in the fields of the option's own type.
void Initialise(QStyleOption& option) {
  option.state = QStyle::State_Enabled | QStyle::State_Active;
  option.direction = Qt::LeftToRight;
  option.fontMetrics = QFontMetrics(QApplication::font());
  option.palette = QApplication::palette();
}

TEST(StyleOptionKey, EveryFieldOfAScrollBarsOptionChangesTheKey) {
  QStyleOptionSlider bar;
  Initialise(bar);
  bar.rect = QRect(0, 0, 16, 149);
  bar.subControls = QStyle::SC_All;
  bar.activeSubControls = QStyle::SC_None;
  bar.orientation = Qt::Vertical;
  bar.minimum = 0;
  bar.maximum = 40;
  // Position and value start equal and are then moved to 11 one at a time, so a key that reads
  // just one of them fails.
  bar.sliderPosition = bar.sliderValue = 10;
  bar.singleStep = 1;
  bar.pageStep = 8;
  // A field left at its default here is flipped or added to where possible, as with the notch
  // target, so the change holds whatever the default is. The others get a value unlike the one set
  // above, such as 41 for a maximum of 40.
  const std::vector<Change<QStyleOptionSlider>> changes = {
      {"sub-controls", [](auto& o) { o.subControls = QStyle::SC_ScrollBarSlider; }},
      {"active sub-controls", [](auto& o) { o.activeSubControls = QStyle::SC_ScrollBarAddLine; }},
      {"orientation", [](auto& o) { o.orientation = Qt::Horizontal; }},
      {"minimum", [](auto& o) { o.minimum = 1; }},
      {"maximum", [](auto& o) { o.maximum = 41; }},
      {"tick position", [](auto& o) { o.tickPosition = QSlider::TicksBelow; }},
      {"tick interval", [](auto& o) { o.tickInterval = 5; }},
      {"upside down", [](auto& o) { o.upsideDown = !o.upsideDown; }},
      {"slider position", [](auto& o) { o.sliderPosition = 11; }},
      {"slider value", [](auto& o) { o.sliderValue = 11; }},
      {"single step", [](auto& o) { o.singleStep = 2; }},
      {"page step", [](auto& o) { o.pageStep = 9; }},
      {"notch target", [](auto& o) { o.notchTarget += 0.5; }},
      {"dial wrapping", [](auto& o) { o.dialWrapping = !o.dialWrapping; }},
      {"keyboard modifiers", [](auto& o) { o.keyboardModifiers = Qt::ShiftModifier; }},
  };
  ExpectEveryChangeChangesTheKey("scroll bar", bar, changes, {});
}

TEST(StyleOptionKey, EveryFieldOfAListRowsOptionChangesTheKey) {
  QStyleOptionViewItem row;
  Initialise(row);
  row.rect = QRect(0, 21, 190, 20);
  row.text = QString::fromUtf8("กา");
  // The font is a field apart from the font metrics. The italic change below touches the font
  // alone, so the metrics cannot stand in for it in the key.
  row.font = QApplication::font();
  row.features = QStyleOptionViewItem::HasDisplay;
  row.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  row.decorationSize = QSize(16, 16);
  row.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  // Static storage lets the function that captures nothing name it.
  static QWidget view;
  // Serves both as the icon and as the background's texture. The functions hold it by reference,
  // which works because they run before this test returns.
  QPixmap icon_picture(8, 8);
  icon_picture.fill(Qt::blue);
  const std::vector<Change<QStyleOptionViewItem>> changes = {
      {"display alignment", [](auto& o) { o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter; }},
      {"decoration alignment", [](auto& o) { o.decorationAlignment = Qt::AlignRight; }},
      {"text elide mode", [](auto& o) { o.textElideMode = Qt::ElideLeft; }},
      {"decoration position", [](auto& o) { o.decorationPosition = QStyleOptionViewItem::Right; }},
      {"decoration width", [](auto& o) { o.decorationSize.setWidth(24); }},
      {"decoration height", [](auto& o) { o.decorationSize.setHeight(24); }},
      {"font", [](auto& o) { o.font.setItalic(!o.font.italic()); }},
      {"show decoration selected", [](auto& o) { o.showDecorationSelected = !o.showDecorationSelected; }},
      {"features", [](auto& o) { o.features |= QStyleOptionViewItem::Alternate; }},
      {"locale", [](auto& o) { o.locale = QLocale(QLocale::Thai, QLocale::Thailand); }},
      {"locale's number options", [](auto& o) { o.locale.setNumberOptions(QLocale::OmitGroupSeparator); }},
      {"check state", [](auto& o) { o.checkState = Qt::Checked; }},
      {"icon", [&](auto& o) { o.icon = QIcon(icon_picture); }},
      {"text", [](auto& o) { o.text = QString::fromUtf8("กาก"); }},
      {"position in the view", [](auto& o) { o.viewItemPosition = QStyleOptionViewItem::Beginning; }},
      {"background colour", [](auto& o) { o.backgroundBrush = QBrush(Qt::yellow); }},
      {"background pattern", [](auto& o) { o.backgroundBrush = QBrush(Qt::Dense4Pattern); }},
      {"background gradient", [](auto& o) { o.backgroundBrush = QBrush(QLinearGradient(0, 0, 10, 10)); }},
      {"background picture", [&](auto& o) { o.backgroundBrush = QBrush(icon_picture); }},
  };
  const std::vector<Change<QStyleOptionViewItem>> sameness = {
      {"widget", [](auto& o) { o.widget = &view; }},
  };
  ExpectEveryChangeChangesTheKey("list row", row, changes, sameness);
}

// A picture is drawn once for its key and canvas, and drawn again on another canvas.
TEST(KeptPicture, IsDrawnAgainOnlyForAnotherKeyOrCanvas) {
  // The pixmap cache is shared by the whole process. A picture left there under the same key would
  // answer the first call, and the count would stay at 0.
  QPixmapCache::clear();
  int drawn = 0;
  const auto draw = [&drawn](QPainter& painter) {
    ++drawn;
    // Paints just the top left corner, so that the opposite corner still shows the ground, which
    // is checked below.
    painter.fillRect(0, 0, 2, 2, Qt::black);
  };
  struct Canvas {
    const char* name;
    QString key;
    QSize size;
    qreal pixel_ratio;
    QColor ground;
  };
  const Canvas base{"the same again", QStringLiteral("a picture"), QSize(10, 20), 1.0, Qt::white};
  // Each case departs from the base in one value. The last ground differs from white by a single
  // step of blue, so near colours have to count as different.
  const std::vector<Canvas> others = {
      {"another key", QStringLiteral("another picture"), base.size, base.pixel_ratio, base.ground},
      {"another width", base.key, QSize(11, 20), base.pixel_ratio, base.ground},
      {"another height", base.key, QSize(10, 21), base.pixel_ratio, base.ground},
      {"another pixel ratio", base.key, base.size, 2.0, base.ground},
      {"another ground", base.key, base.size, base.pixel_ratio, QColor(255, 255, 254)},
  };
  const QPixmap first = KeptPicture(base.key, base.size, base.pixel_ratio, base.ground, draw);
  ASSERT_EQ(drawn, 1);
  // Equal cache keys show that the same pixmap came back, not another one that looks alike.
  EXPECT_EQ(KeptPicture(base.key, base.size, base.pixel_ratio, base.ground, draw).cacheKey(), first.cacheKey());
  EXPECT_EQ(drawn, 1) << base.name;
  for (const Canvas& other : others) {
    const QPixmap picture = KeptPicture(other.key, other.size, other.pixel_ratio, other.ground, draw);
    EXPECT_EQ(drawn, 2) << other.name;
    // The size is asked for in device independent units: at a pixel ratio of 2.0 the picture has
    // 20 by 40 pixels but still measures 10 by 20.
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(other.size)) << other.name;
    EXPECT_EQ(picture.devicePixelRatio(), other.pixel_ratio) << other.name;
    // Width and height count real pixels, so at a ratio of 2.0 this reads pixel (19, 39), well
    // away from the black corner.
    EXPECT_EQ(picture.toImage().pixelColor(picture.width() - 1, picture.height() - 1), other.ground) << other.name;
    // Back to the count after the first picture, so that each case expects exactly one more
    // drawing, even if the case before it failed.
    drawn = 1;
  }
}

}  // namespace
}  // namespace sarovin
