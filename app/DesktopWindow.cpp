#include "DesktopWindow.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMargins>
#include <QtGui/qguiapplication_platform.h>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace sarovin {
namespace {

// Larger than any X11 window can be: a drag never reaches the size after the window's own.
constexpr int kUnreachableStep = 32767;

// How long the window manager may take to tell the frame: it answers within milliseconds, unless
// it is still starting or the machine is very busy.
constexpr std::chrono::milliseconds kFrameAnswerTimeout(1000);

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The X connection, or none off X11.
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window property of the given type; empty when it is missing.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type) {
  const ReplyPtr<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  const ReplyPtr<xcb_get_geometry_reply_t> reply(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
  return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// A running window manager that says it tells a window's frame before the window is mapped.
bool WindowManagerTellsFrames(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const std::vector<uint32_t> manager = Values(connection, root, check, XCB_ATOM_WINDOW);
  // The check window names itself while its window manager runs.
  if (manager.empty() || Values(connection, manager[0], check, XCB_ATOM_WINDOW) != manager) return false;
  const std::vector<uint32_t> supported = Values(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  return std::find(supported.begin(), supported.end(), request) != supported.end();
}

void RequestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

// Qt reads the X events on a thread of its own, so the answer, a property of the window, is polled.
std::optional<QMargins> AwaitFrameExtents(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t property = Atom(connection, "_NET_FRAME_EXTENTS");
  const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::vector<uint32_t> extents = Values(connection, window, property, XCB_ATOM_CARDINAL);
    if (extents.size() == 4) {
      // Left, right, top, bottom.
      return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                      static_cast<int>(extents[3]));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// Qt positions in device-independent pixels, the window manager in the screen's.
QMargins InWindowPixels(QMargins margins, const QWidget& window) {
  const qreal ratio = window.devicePixelRatioF();
  return {qRound(margins.left() / ratio), qRound(margins.top() / ratio), qRound(margins.right() / ratio),
          qRound(margins.bottom() / ratio)};
}

// The frame the window manager will draw around the window, asked before the window is first
// mapped; none without a window manager that answers.
QMargins FrameExtentsBeforeMapping(QWidget& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return {};
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  // A window manager that left the question unanswered once (fluxbox 1.3) is not asked again.
  static bool unanswered = false;
  if (unanswered || root == XCB_WINDOW_NONE || !WindowManagerTellsFrames(connection, root)) return {};
  RequestFrameExtents(connection, root, id);
  const std::optional<QMargins> extents = AwaitFrameExtents(connection, id);
  unanswered = !extents;
  return InWindowPixels(extents.value_or(QMargins()), window);
}

void PlaceFrameCorner(QWidget& window, QMargins frame, QPoint corner) {
  window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

}  // namespace

void UseFixedMaximisableBorder(QWidget& window) {
  const QSize size = window.minimumSizeHint();
  // Qt hands the size steps to the X window manager only for a window that already exists.
  if (X11Connection() != nullptr) window.winId();
  window.setMinimumSize(size);
  window.setBaseSize(size);
  window.setSizeIncrement(kUnreachableStep, kUnreachableStep);
  window.resize(size);
}

void PlaceFrameAt(QWidget& window, QPoint corner) {
  if (X11Connection() == nullptr) {
    // Where the platform knows the frame, Qt places it by its corner.
    window.move(corner);
    return;
  }
  PlaceFrameCorner(window, FrameExtentsBeforeMapping(window), corner);
}

void CentreFrameOnScreen(QWidget& window) {
  const QMargins frame = FrameExtentsBeforeMapping(window);
  QRect outer(QPoint(0, 0), window.size().grownBy(frame));
  outer.moveCenter(window.screen()->geometry().center());
  PlaceFrameCorner(window, frame, outer.topLeft());
}

}  // namespace sarovin
