#include "app/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>

#include "app/DesktopWindow.h"
#include "app/ErrorBox.h"

namespace sarovin {
namespace {

class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The box takes its final size here, just before it is mapped.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) CentreFrameOnScreen(*this, parentWidget());
  }
};

// While the box is open, the window it belongs to takes no keys; when a click makes that window
// the active one (a Wayland compositor knows no modal boxes), the keyboard goes back to the box.
class BoxKeepsKeyboard : public QObject {
 public:
  BoxKeepsKeyboard(QWidget* owner, QWidget& box) : QObject(&box), box_(box) {
    if (owner != nullptr) owner->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && box_.isVisible()) {
      QMetaObject::invokeMethod(&box_, [box = &box_] { box->activateWindow(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& box_;
};

// The window a box belongs to: the one with the keyboard, else the one on show (a failure of a
// search that ran while another program had the keyboard). None before the window shows.
QWidget* OwnerWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowType() == Qt::Window) return window;
  }
  return nullptr;
}

// A menu bar used from the keyboard holds the focus until it gives it back to the control it took
// it from, but forgets that control once a box takes the focus from it: it is told to give it back
// first, as Escape would tell it.
void LeaveMenuBar() {
  auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
  if (bar == nullptr) return;
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(bar, &escape);
}

}  // namespace

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  // Transient for its window, which the window manager or compositor then keeps it above: a click
  // on the window cannot bury the box that holds its keyboard.
  QWidget* owner = OwnerWindow();
  CentredMessageBox box(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok, owner);
  new BoxKeepsKeyboard(owner, box);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // The window that had the keyboard gets it back, also where no window manager gives it back, with
  // the focus on the control that had it before the menu or the box.
  LeaveMenuBar();
  const QPointer<QWidget> active = QApplication::activeWindow();
  box.exec();
  if (active != nullptr) active->activateWindow();
}

}  // namespace sarovin
