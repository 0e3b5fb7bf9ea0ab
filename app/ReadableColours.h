#pragma once
// The colours of the boxes in the info colour, taken from the desktop's palette as pairs: a ground
// and the text written on it. A pair reads when its contrast is at least 4.5 : 1 (the WCAG level
// for text); where a theme's own pair falls short, another pair of the same theme stands in.

#include <QColor>
#include <QPalette>

namespace sarovin {

inline constexpr double ReadableContrast = 4.5;

// The WCAG contrast ratio of two colours: 1 for two of the same lightness, 21 for black and white.
double ContrastRatio(const QColor& first, const QColor& second);

// The palette of a box in the info colour, in each colour group of the desktop's palette: the
// tooltip's ground and text; where they do not read, the theme's text box colours, else its window
// colours, else whichever of these pairs reads best. A selection keeps the theme's highlighted text
// and the hue of its highlight, shaded where needed until the text reads on it. A translucent
// colour is taken whole. Only the roles the box draws its ground and text in are set; the others
// come from the box's parent.
QPalette InfoPalette(const QPalette& desktop);

// The contrast a disabled key's letter keeps at the least, and by which an enabled letter at the
// least outdoes it: a disabled key still reads, and an enabled one stands out at a glance.
inline constexpr double DisabledKeyContrast = 2;
inline constexpr double EnabledOverDisabledKeyContrast = 2;

// The letters of the on-screen keys on the desktop's key faces: an enabled key in the theme's
// button text where it reads on the button face, else the theme's window or base text, else black
// or white, whichever reads best; a disabled key in a colour between its face and that letter, as
// far in contrast from the one as from the other, so that it stays legible and yet looks off.
// Only the button text roles are set; the window's other buttons take them too.
QPalette KeyPalette(const QPalette& desktop);

}  // namespace sarovin
