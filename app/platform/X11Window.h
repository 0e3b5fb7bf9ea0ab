#pragma once
// X11: what a window manager must be told that Qt's own settings cannot tell it, and whether
// there is an X server to tell it to.
// - A fixed border that can still be maximised. Window managers offer maximising only to windows
//   they may resize, so the window stays resizable for them, but its size hints let a drag or a
//   keyboard resize reach two sizes alone: its own, and the largest that fits the work area with
//   its frame. Its maximum is the work area: never past the screen, and yet no smaller than a
//   maximised window, whose frame is often thinner (xfwm4 refuses to maximise a window whose
//   maximum is smaller than that; KWin and openbox keep a maximised window within it). KWin
//   applies the resize step to maximising too, so the one step is exact. The hints follow the
//   work area and the frame as they change.
// - The frame's outer corner at a given place: Qt asks for a window moved by its frame with
//   north-west gravity, which every window manager honours by putting its frame's corner there,
//   whether or not it tells the frame beforehand (KWin does not).
// - A box centred with its frame: the frame is asked of the window manager before the box is
//   mapped (_NET_REQUEST_FRAME_EXTENTS); where it does not answer (KWin), the owner window's frame
//   stands in, and the box is centred again once its own frame is known.

#include <QPoint>
#include <QSize>
#include <cstdlib>
#include <memory>

class QWidget;
struct xcb_connection_t;

namespace sarovin::x11 {

// Whether the program runs on an X server.
bool IsActive();

// Before Qt starts: whether the X display that DISPLAY names takes a connection.
bool DisplayReachable();

// Qt's own connection to the X server; none off X11.
xcb_connection_t* Connection();

// A reply from the X server, which its receiver frees.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The size hints of a window whose only sizes are `fixed` and `largest` (the work area less the
// frame) and whose maximum is the work area; each dimension on its own: one in which the window
// cannot grow stays fixed.
struct SizeHints {
  QSize minimum;
  QSize base;
  QSize increment;
  QSize maximum;
};
SizeHints FixedMaximisableHints(QSize fixed, QSize largest, QSize work_area);

// Keeps the window's size hints to its fixed size and the largest that fits its work area.
void KeepFixedButMaximisable(QWidget& window, QSize fixed);

// Before the window is first shown: its frame's outer top-left corner at the screen position.
void PlaceFrameAt(QWidget& window, QPoint corner);

// Before the window is mapped: its frame centred on its screen. `owner`, when given, is the
// window it belongs to, whose frame tells the likely frame of this one.
void CentreFrameOnScreen(QWidget& window, const QWidget* owner);

}  // namespace sarovin::x11
