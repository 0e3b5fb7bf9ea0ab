#pragma once
// Pictures of controls kept in the toolkit's pixmap cache (10 MB at most, shared with the style):
// drawn once, then drawn again from the cache while nothing that decides them changes. A picture is
// kept only where the style draws slowly and the same picture comes back at every search; each use
// gives the figure that pays for it (CachedScrollBar, the rows of ResultList).
//
// What decides a picture is written here once: every field of the style option that the style
// draws it from, and the canvas it is drawn on (its size, device pixel ratio and ground colour). A
// field left out of the key would show a stale picture.

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QStyleOptionSlider;
class QStyleOptionViewItem;

namespace sarovin {

// The key of the picture that the style draws of `drawn` from the option: every field of the
// option that decides how it looks, but not where it stands (a picture is drawn at the origin).
QString StyleOptionKey(const char* drawn, const QStyleOptionSlider& option);
QString StyleOptionKey(const char* drawn, const QStyleOptionViewItem& option);

// The kept picture of the key on a canvas of the size (in device-independent pixels), the pixel
// ratio and the ground colour; or a new one, which `draw` paints over the ground and which is kept
// from then on.
QPixmap KeptPicture(const QString& key, QSize size, qreal pixel_ratio, const QColor& ground,
                    const std::function<void(QPainter&)>& draw);

// Gives back every kept picture, the style's own as well. Each is keyed by the palette it was drawn
// in, so a change of the desktop's palette leaves them all stale: never to be drawn again, yet held
// until the cache is full.
void ForgetKeptPictures();

}  // namespace sarovin
