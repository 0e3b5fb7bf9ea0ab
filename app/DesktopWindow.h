#pragma once
// What a desktop needs to know about our windows that Qt's own settings cannot tell it, and the
// desktop's own conventions that a Qt window does not keep by itself. The rules
// of each platform, and why, are in platform/: X11Window (size hints, frame placement) and
// WaylandWindow (a size of its own, no place). Elsewhere (the tests' offscreen platform) Qt's own
// settings do.

#include <QPoint>

class QAction;
class QWidget;

namespace sarovin {

// A fixed border that can still be maximised: the window keeps the size its controls need, or
// fills the screen's work area when maximised; it never grows past the screen.
void UseFixedMaximisableBorder(QWidget& window);

// Before the window is first shown: its frame's outer top-left corner at the screen position,
// where the platform lets a window place itself.
void PlaceFrameAt(QWidget& window, QPoint corner);

// Before the window is mapped: its frame centred on its screen, where the platform lets a window
// place itself. `owner` is the window it belongs to, if any.
void CentreFrameOnScreen(QWidget& window, const QWidget* owner);

// The desktop's quit key, Ctrl+Q on GNOME and KDE, closes the window, as its close button does,
// from whichever of its controls has the focus.
void CloseOnQuitKey(QWidget& window);

// The keys that take browsers and GNOME's applications to their address or search box, Ctrl+L,
// Ctrl+F and F6, from whichever of the window's controls has the focus: the action they trigger.
QAction* AddSearchBoxKeys(QWidget& window);

}  // namespace sarovin
