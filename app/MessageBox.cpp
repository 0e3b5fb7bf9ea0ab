#include "MessageBox.h"

#include <QApplication>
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

}  // namespace

void ShowMessageBox(QMessageBox::Icon icon, const QString& text) {
  CentredMessageBox box(icon, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // The window that had the keyboard gets it back, also where no window manager gives it back.
  const QPointer<QWidget> active = QApplication::activeWindow();
  box.exec();
  if (active != nullptr) active->activateWindow();
}

}  // namespace sarovin
