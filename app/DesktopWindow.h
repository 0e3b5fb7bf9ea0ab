#pragma once
// What a window manager needs to know about our windows that Qt's own settings cannot tell it.
// On X11, Qt places a new window by its client area, not knowing the frame the window manager will
// add; these ask the window manager for that frame before the window is first shown. Elsewhere
// (the tests' offscreen platform) the frame is Qt's own business.

#include <QPoint>

class QWidget;

namespace sarovin {

// A fixed border that can still be maximised. Window managers offer maximising only to windows
// they may resize, so the window stays resizable for them, but with a resize step larger than any
// screen every size a drag reaches rounds down to the window's own; a maximised window fills the
// screen all the same. The window's size is its minimum size.
void UseFixedMaximisableBorder(QWidget& window);

// Before the window is first shown: its frame's outer top-left corner at the screen position.
void PlaceFrameAt(QWidget& window, QPoint corner);

// Before the window is mapped: its frame centred on its screen.
void CentreFrameOnScreen(QWidget& window);

}  // namespace sarovin
