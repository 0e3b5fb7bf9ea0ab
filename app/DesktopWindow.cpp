/*
 * Sizes and places top-level windows and gives them their keys. Sizing and placing go to the X11
 * or Wayland code where that platform is active, and otherwise use plain Qt calls.
 */
#include "app/DesktopWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "app/platform/WaylandWindow.h"
#include "app/platform/X11Window.h"

namespace sarovin {

void UseFixedMaximisableBorder(QWidget& window) {
  // The size comes from the window's contents, so these must be in place before the call.
  const QSize size = window.minimumSizeHint();
  window.setMinimumSize(size);
  if (x11::IsActive()) {
    x11::KeepFixedButMaximisable(window, size);
  } else if (wayland::IsActive()) {
    wayland::KeepFixedButMaximisable(window, size);
  } else {
    window.resize(size);
  }
}

void PlaceFrameAt(QWidget& window, QPoint corner) {
  if (x11::IsActive()) {
    x11::PlaceFrameAt(window, corner);
  } else if (!wayland::IsActive()) {
    // On Wayland nothing is done, since a program cannot place its own top-level windows there.
    window.move(corner);
  }
}

void CentreFrameOnScreen(QWidget& window, const QWidget* owner) {
  if (x11::IsActive()) {
    x11::CentreFrameOnScreen(window, owner);
  } else if (!wayland::IsActive()) {
    QRect frame(QPoint(0, 0), window.size());
    // A 400x300 window on a 1920x1080 screen at the origin lands at (760, 390). The owner counts
    // only on X11.
    frame.moveCenter(window.screen()->geometry().center());
    window.move(frame.topLeft());
  }
}

void CloseOnQuitKey(QWidget& window) {
  auto* quit = new QAction(&window);
  // Named outright: Qt's standard Quit key is none where a platform follows Windows' keys.
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
  // A shortcut works only once its action is added to a widget.
  window.addAction(quit);
}

// The action does nothing until the caller connects it; the window owns it.
QAction* AddSearchBoxKeys(QWidget& window) {
  auto* go = new QAction(&window);
  go->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::Key_F6)});
  window.addAction(go);
  return go;
}

}  // namespace sarovin
