#pragma once
// Wayland: the compositor alone places windows, and it tells a window the size it suggests in
// every configure; a window that is not maximised, fullscreen or tiled may keep a size of its
// own. Qt hands the compositor only a minimum size, and takes every suggested size.
// - A fixed border that can still be maximised: the window answers every suggestion that is not
//   maximised or fullscreen with its own size again, so that a drag or a keyboard resize leaves it
//   as it was, while maximising stays the compositor's to offer (no maximum size is set, which
//   would make it refuse). A tiling compositor's tiles are its own: Qt does not tell a tiled
//   window from a floating one, so a tiled window keeps its size too, inside its tile.
// - No place: a Wayland client cannot place itself, so the window and its boxes go where the
//   compositor puts them; a box is transient for its window, which the compositor keeps it above.
// - A compositor to run on: it listens on a socket, found as libwayland finds it.

#include <QSize>

class QWidget;

namespace sarovin::wayland {

// Whether the program runs natively on a Wayland compositor.
bool IsActive();

// Before Qt starts: whether a compositor listens where Qt's wayland plugin would connect.
bool DisplayReachable();

// Keeps the window at its fixed size while it is neither maximised nor fullscreen.
void KeepFixedButMaximisable(QWidget& window, QSize fixed);

}  // namespace sarovin::wayland
