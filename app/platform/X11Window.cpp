#include "app/platform/X11Window.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace sarovin::x11 {
namespace {

// How long the window manager may take to tell the frame: it answers within milliseconds, unless
// it is still starting or the machine is very busy.
constexpr std::chrono::milliseconds kFrameAnswerTimeout(1000);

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

// Qt positions in device-independent pixels, the window manager in the screen's.
QMargins InWindowPixels(QMargins margins, const QWidget& window) {
  const qreal ratio = window.devicePixelRatioF();
  return {qRound(margins.left() / ratio), qRound(margins.top() / ratio), qRound(margins.right() / ratio),
          qRound(margins.bottom() / ratio)};
}

// The frame the window manager has told for the window, if it has.
std::optional<QMargins> ToldFrameExtents(xcb_connection_t* connection, const QWidget& window) {
  const std::vector<uint32_t> extents =
      Values(connection, static_cast<xcb_window_t>(window.winId()), Atom(connection, "_NET_FRAME_EXTENTS"),
             XCB_ATOM_CARDINAL);
  if (extents.size() != 4) return std::nullopt;
  // Left, right, top, bottom.
  return InWindowPixels(QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                                 static_cast<int>(extents[1]), static_cast<int>(extents[3])),
                        window);
}

// Qt reads the X events on a thread of its own, so the answer, a property of the window, is polled.
std::optional<QMargins> AwaitFrameExtents(xcb_connection_t* connection, const QWidget& window) {
  const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (const std::optional<QMargins> extents = ToldFrameExtents(connection, window)) return extents;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return std::nullopt;
}

// The frame the window manager will draw around the window, asked before the window is first
// mapped; none without a window manager that answers.
std::optional<QMargins> FrameExtentsBeforeMapping(xcb_connection_t* connection, QWidget& window) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = RootOf(connection, id);
  // A window manager that left the question unanswered once (fluxbox 1.3) is not asked again.
  static bool unanswered = false;
  if (unanswered || root == XCB_WINDOW_NONE || !WindowManagerTellsFrames(connection, root)) return std::nullopt;
  RequestFrameExtents(connection, root, id);
  const std::optional<QMargins> extents = AwaitFrameExtents(connection, window);
  unanswered = !extents;
  return extents;
}

// Calls back whenever the window manager tells a new frame for the window. It is a child of the
// window, so it goes with it.
class FrameWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameWatcher(QWidget& window, std::function<void()> changed)
      : QObject(&window),
        window_(static_cast<uint32_t>(window.winId())),
        atom_(Atom(Connection(), "_NET_FRAME_EXTENTS")),
        changed_(std::move(changed)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~FrameWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    // Handled once Qt has taken in the event that came with it.
    if (notify->window == window_ && notify->atom == atom_) QMetaObject::invokeMethod(this, changed_, Qt::QueuedConnection);
    return false;
  }

 private:
  uint32_t window_;
  xcb_atom_t atom_;
  std::function<void()> changed_;
};

// The window's size hints, set again whenever its work area or its frame changes.
class HintKeeper : public QObject {
 public:
  HintKeeper(QWidget& window, QSize fixed) : QObject(&window), window_(window), fixed_(fixed) {
    new FrameWatcher(window, [this] { Update(); });
    window.installEventFilter(this);
    connect(window.windowHandle(), &QWindow::screenChanged, this, &HintKeeper::Follow);
    Follow(window.windowHandle()->screen());
  }

  // A maximised window keeps the hints it was maximised with: KWin fits it to new ones again, down
  // to its own size when its step has changed. A maximum below the window's size would make Qt
  // shrink the window itself, racing the window manager's own restore: such hints wait until the
  // window is back within them.
  void Update() {
    if ((window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) return;
    const QRect area = window_.screen()->availableGeometry();
    const QMargins frame = ToldFrameExtents(Connection(), window_).value_or(QMargins());
    const SizeHints hints = FixedMaximisableHints(fixed_, area.size().shrunkBy(frame), area.size());
    if (window_.width() > hints.maximum.width() || window_.height() > hints.maximum.height()) return;
    window_.setMinimumSize(hints.minimum);
    window_.setBaseSize(hints.base);
    window_.setSizeIncrement(hints.increment);
    window_.setMaximumSize(hints.maximum);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize) Update();
    return QObject::eventFilter(watched, event);
  }

 private:
  void Follow(QScreen* screen) {
    disconnect(screen_);
    if (screen != nullptr) screen_ = connect(screen, &QScreen::availableGeometryChanged, this, &HintKeeper::Update);
    Update();
  }

  QWidget& window_;
  QSize fixed_;
  QMetaObject::Connection screen_;
};

// The frame's outer corner at the point. Qt asks for the place of a window moved by its frame with
// north-west gravity; but a widget whose X window exists already is moved by its client area, so
// its window is then moved by its frame, at the widget's size: when the widget is shown and finds
// its window at its own place and size, it leaves the window's place as it is.
void MoveFrameTo(QWidget& window, QPoint corner) {
  window.move(corner);
  if (QWindow* handle = window.windowHandle()) {
    handle->resize(window.size());
    handle->setFramePosition(corner);
  }
}

void CentreFrame(QWidget& window, QMargins frame) {
  QRect outer(QPoint(0, 0), window.size().grownBy(frame));
  outer.moveCenter(window.screen()->geometry().center());
  MoveFrameTo(window, outer.topLeft());
}

}  // namespace

bool IsActive() { return Connection() != nullptr; }

bool DisplayReachable() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool reached = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return reached;
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

SizeHints FixedMaximisableHints(QSize fixed, QSize largest, QSize work_area) {
  auto step = [](int own, int most) { return most > own ? most - own : 1; };
  auto maximum = [](int own, int most, int area) { return most > own ? area : own; };
  return {fixed,
          fixed,
          {step(fixed.width(), largest.width()), step(fixed.height(), largest.height())},
          {maximum(fixed.width(), largest.width(), work_area.width()),
           maximum(fixed.height(), largest.height(), work_area.height())}};
}

void KeepFixedButMaximisable(QWidget& window, QSize fixed) {
  // Qt hands the size hints to the X window manager only for a window that already exists.
  window.winId();
  window.resize(fixed);
  new HintKeeper(window, fixed);
}

void PlaceFrameAt(QWidget& window, QPoint corner) { MoveFrameTo(window, corner); }

void CentreFrameOnScreen(QWidget& window, const QWidget* owner) {
  xcb_connection_t* connection = Connection();
  std::optional<QMargins> frame = FrameExtentsBeforeMapping(connection, window);
  if (!frame && owner != nullptr) frame = ToldFrameExtents(connection, *owner);
  CentreFrame(window, frame.value_or(QMargins()));
  // Centred again if its own frame turns out to differ from the one it was centred with.
  auto centred_with = std::make_shared<QMargins>(frame.value_or(QMargins()));
  new FrameWatcher(window, [&window, connection, centred_with] {
    const std::optional<QMargins> told = ToldFrameExtents(connection, window);
    if (!told || *told == *centred_with) return;
    *centred_with = *told;
    CentreFrame(window, *told);
  });
}

}  // namespace sarovin::x11
