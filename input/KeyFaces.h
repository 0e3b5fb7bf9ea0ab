#pragma once
// What the on-screen picture keys show.

#include <QFont>
#include <QPixmap>
#include <QString>

#include "ThaiKeyTable.h"

namespace sarovin {

// The face of a picture key (sara am and the marks above and below a consonant): the mark alone in
// black on a transparent ground, at the height at which it stands beside a consonant, centred
// across. 23 x 23 pixels; sara u 24 x 24 and sara uu 23 x 24. `font` gives the family, which must
// draw Thai; the size is chosen here to fill the picture. The window puts the picture in an icon,
// whose disabled mode gives the disabled look.
QPixmap MarkPicture(const ThaiKey& key, const QFont& font);

}  // namespace sarovin
