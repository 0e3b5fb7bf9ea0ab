#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>

#include "DesktopWindow.h"
#include "ErrorBox.h"

namespace sarovin {
namespace {

class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The box takes its final size here, just before it is mapped.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!event->spontaneous()) CentreFrameOnScreen(*this);
  }
};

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
  CentredMessageBox box(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok);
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
