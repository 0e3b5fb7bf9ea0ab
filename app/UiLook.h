#pragma once
// The window's fonts, colours and icon.

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRect>

class QPushButton;
class QWidget;

namespace sarovin {

// The three character heights of the window, in pixels.
inline constexpr int WindowFontPixels = 11;
inline constexpr int TextFontPixels = 16;
inline constexpr int KeyFontPixels = 19;

// A regular face that can show Thai, found through fontconfig: a sans-serif Thai family when one
// is installed, else any family with Thai glyphs, else the toolkit's default face.
QFont UiFont(int pixel_height);

// The room a button's caption keeps on each side within the style's contents rectangle, so that no
// stroke touches the frame.
inline constexpr int CaptionMargin = 2;

// Where the button's style draws its caption, as it draws the button now.
QRect CaptionRect(const QPushButton& button);

// The button's font at its pixel height, or the largest height below it at which the caption,
// shaped, fits the style's caption rectangle with CaptionMargin on each side: a style with wide
// padding (adwaita-qt) would otherwise cut the caption at the rectangle's edges. The control keeps
// its place and size.
void FitCaptionFont(QPushButton& button);

// The list, the entry boxes and the history show the desktop's tooltip colour, each text in a
// colour that reads on it (InfoPalette). Set again when the desktop's palette changes.
void UseInfoColour(QWidget* control);

// The box paints its whole rectangle, the rounded corners of its frame in the colour of the frame
// around it: a change in the box then repaints the box alone, not the panel under it as well.
void FillOwnBackground(QWidget& box);

// The program's icon, a blue Thai letter "พ" with a light grey shadow on white: the 16 x 16
// picture, with the 32 and 48 pixel ones of the same artwork for larger places.
QIcon AppIcon();

}  // namespace sarovin
