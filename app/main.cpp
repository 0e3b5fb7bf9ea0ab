#include <QApplication>

#include "app/ErrorBox.h"
#include "app/Unit1.h"

int main(int argc, char** argv) {
  // The command line is not the program's to read: the toolkit gets only the program's name.
  int toolkit_argc = argc > 0 ? 1 : 0;
  QApplication application(toolkit_argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(sarovin::ApplicationTitle));
  // Lets the desktop match the running window to its menu entry and icon.
  QApplication::setDesktopFileName(QStringLiteral(SAROVIN_APP_ID));
  sarovin::TForm1 Form1;
  Form1.show();
  // Takes the keyboard even where no window manager hands it to a new window (a bare X server).
  Form1.activateWindow();
  return QApplication::exec();
}
