#pragma once
// What the on-screen picture keys show.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include "input/ThaiKeyTable.h"

namespace sarovin {

// The size of a picture key's face: 23 x 23 pixels; sara u 24 x 24 and sara uu 23 x 24.
QSize MarkPictureSize(const ThaiKey& key);

// The face of a picture key (sara am and the marks above and below a consonant): the mark alone in
// the ink colour on a transparent ground, at the height at which it stands beside a consonant,
// centred across. `font` gives the family, which must draw Thai; the size is chosen here to fill
// the picture. Drawn at the scale (the device pixel ratio): the picture has that many device
// pixels to each pixel of MarkPictureSize, and says so as its own device pixel ratio.
QPixmap MarkPicture(const ThaiKey& key, const QFont& font, const QColor& ink, qreal scale = 1);

// The icon of a picture key: the mark in the palette's button text colour, and on a disabled key
// in its disabled button text colour, so that a picture key looks enabled or disabled just as a
// key with a caption does (the toolkit's own disabled rendering of a black mark is far darker).
// It draws the mark at the device pixel ratio of each screen it is shown on, as sharp as text.
QIcon MarkIcon(const ThaiKey& key, const QFont& font, const QPalette& palette);

}  // namespace sarovin
