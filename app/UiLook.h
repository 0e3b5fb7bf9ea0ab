#pragma once
// The window's fonts, colours and icon.

#include <QFont>
#include <QIcon>
#include <QPalette>

class QWidget;

namespace sarovin {

// The three character heights of the window, in pixels.
inline constexpr int WindowFontPixels = 11;
inline constexpr int TextFontPixels = 16;
inline constexpr int KeyFontPixels = 19;

// A regular face that can show Thai, found through fontconfig: a sans-serif Thai family when one
// is installed, else any family with Thai glyphs, else the toolkit's default face.
QFont UiFont(int pixel_height);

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
