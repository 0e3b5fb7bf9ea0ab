#include "app/platform/WaylandWindow.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sarovin::wayland {
namespace {

// Answers each size the compositor suggests for a window that is not maximised or fullscreen
// with the window's own size. It is a child of the window, so it goes with it.
class SizeKeeper : public QObject {
 public:
  SizeKeeper(QWidget& window, QSize fixed) : QObject(&window), window_(window), fixed_(fixed) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) KeepSize();
    return QObject::eventFilter(watched, event);
  }

 private:
  void KeepSize() {
    if ((window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) return;
    if (window_.size() != fixed_) window_.resize(fixed_);
  }

  QWidget& window_;
  QSize fixed_;
};

}  // namespace

bool IsActive() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

// The socket WAYLAND_DISPLAY names ("wayland-0" when unset): a path of its own, or a name in
// XDG_RUNTIME_DIR. A socket handed over in WAYLAND_SOCKET is taken as it comes.
bool DisplayReachable() {
  if (std::getenv("WAYLAND_SOCKET") != nullptr) return true;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') name = "wayland-0";
  std::string path = name;
  if (path.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    path = std::string(runtime) + '/' + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool reached = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(socket);
  return reached;
}

void KeepFixedButMaximisable(QWidget& window, QSize fixed) {
  window.resize(fixed);
  new SizeKeeper(window, fixed);
}

}  // namespace sarovin::wayland
