#pragma once
// What the on-screen picture keys show.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

#include "ThaiKeyTable.h"

namespace sarovin {

// The face of a picture key (sara am and the marks above and below a consonant): the mark alone in
// the ink colour on a transparent ground, at the height at which it stands beside a consonant,
// centred across. 23 x 23 pixels; sara u 24 x 24 and sara uu 23 x 24. `font` gives the family,
// which must draw Thai; the size is chosen here to fill the picture.
QPixmap MarkPicture(const ThaiKey& key, const QFont& font, const QColor& ink);

// The icon of a picture key: the mark in the palette's button text colour, and on a disabled key
// in its disabled button text colour, so that a picture key looks enabled or disabled just as a
// key with a caption does. The toolkit's own disabled rendering of a black mark is far darker.
QIcon MarkIcon(const ThaiKey& key, const QFont& font, const QPalette& palette);

}  // namespace sarovin
