#include "app/ReadableColours.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sarovin {
namespace {

// The lightness of an sRGB colour as the eye sees it, from 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour) {
  const auto linear = [](float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

struct ColourPair {
  QColor ground;
  QColor text;
};

double Contrast(const ColourPair& pair) { return ContrastRatio(pair.ground, pair.text); }

// The first pair that reads; failing that, the one with the highest contrast.
ColourPair FirstReadable(std::initializer_list<ColourPair> pairs) {
  const ColourPair* best = pairs.begin();
  for (const ColourPair& pair : pairs) {
    if (Contrast(pair) >= ReadableContrast) return pair;
    if (Contrast(pair) > Contrast(*best)) best = &pair;
  }
  return *best;
}

// A theme's translucent colour (Adwaita's tooltip ground) as a box shows it: whole.
QColor Opaque(QColor colour) {
  colour.setAlpha(255);
  return colour;
}

// WCAG's enhanced level. A ground shaded here is shaded to it: the thin strokes of the list's small
// font, smoothed into the ground, then still keep the readable level as drawn.
constexpr double kEnhancedContrast = 7;

// The ground as it is where the text reads on it; else shaded, keeping its hue, until the text
// reaches the enhanced level on it: darker under a lighter text, lighter under a darker one.
QColor ShadedUntilReadable(QColor ground, const QColor& text) {
  if (ContrastRatio(ground, text) >= ReadableContrast) return ground;
  const bool darken = RelativeLuminance(text) > RelativeLuminance(ground);
  while (ContrastRatio(ground, text) < kEnhancedContrast) {
    const QColor shaded = darken ? ground.darker(105) : ground.lighter(105);
    if (shaded == ground) break;
    ground = shaded;
  }
  return ground;
}

// The theme's letter that reads on the key face, else the one of black and white that reads best.
QColor ReadableOn(const QColor& face, std::initializer_list<QColor> letters) {
  for (const QColor& letter : letters) {
    if (ContrastRatio(face, Opaque(letter)) >= ReadableContrast) return Opaque(letter);
  }
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  return ContrastRatio(face, black) >= ContrastRatio(face, white) ? black : white;
}

QColor Mixed(const QColor& from, const QColor& to, double part) {
  const auto channel = [part](float a, float b) { return a + (b - a) * part; };
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()), channel(a.blueF(), b.blueF()));
}

// The colour on the way from the face to the letter whose contrast with the face is the square
// root of the letter's: the eye then finds it as far from the one as from the other.
QColor HalfwayInContrast(const QColor& face, const QColor& letter) {
  const double wanted = std::sqrt(ContrastRatio(face, letter));
  double low = 0;
  double high = 1;
  for (int step = 0; step < 24; ++step) {
    const double middle = (low + high) / 2;
    (ContrastRatio(face, Mixed(face, letter, middle)) < wanted ? low : high) = middle;
  }
  return Mixed(face, letter, high);
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette InfoPalette(const QPalette& desktop) {
  QPalette info;
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const auto pair = [&](QPalette::ColorRole ground, QPalette::ColorRole text) {
      return ColourPair{Opaque(desktop.color(group, ground)), Opaque(desktop.color(group, text))};
    };
    const ColourPair box = FirstReadable({pair(QPalette::ToolTipBase, QPalette::ToolTipText),
                                          pair(QPalette::Base, QPalette::Text),
                                          pair(QPalette::Window, QPalette::WindowText)});
    const ColourPair selection = pair(QPalette::Highlight, QPalette::HighlightedText);
    // A field is drawn in the base colour; a list's header and a drop-down list's button in the
    // button colour, and their text, as the styles choose, in the button, window or text role.
    for (const auto role : {QPalette::Base, QPalette::Button}) info.setColor(group, role, box.ground);
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
      info.setColor(group, role, box.text);
    }
    info.setColor(group, QPalette::Highlight, ShadedUntilReadable(selection.ground, selection.text));
    info.setColor(group, QPalette::HighlightedText, selection.text);
  }
  return info;
}

QPalette KeyPalette(const QPalette& desktop) {
  QPalette keys;
  const auto letter_on = [&desktop](QPalette::ColorGroup group) {
    return ReadableOn(Opaque(desktop.color(group, QPalette::Button)),
                      {desktop.color(group, QPalette::ButtonText), desktop.color(group, QPalette::WindowText),
                       desktop.color(group, QPalette::Text)});
  };
  for (const auto group : {QPalette::Active, QPalette::Inactive}) keys.setColor(group, QPalette::ButtonText, letter_on(group));
  const QColor disabled_face = Opaque(desktop.color(QPalette::Disabled, QPalette::Button));
  keys.setColor(QPalette::Disabled, QPalette::ButtonText,
                HalfwayInContrast(disabled_face, ReadableOn(disabled_face, {keys.color(QPalette::Active, QPalette::ButtonText)})));
  return keys;
}

}  // namespace sarovin
