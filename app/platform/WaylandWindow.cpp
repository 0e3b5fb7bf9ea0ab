#include "app/platform/WaylandWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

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

void KeepFixedButMaximisable(QWidget& window, QSize fixed) {
  window.resize(fixed);
  new SizeKeeper(window, fixed);
}

}  // namespace sarovin::wayland
