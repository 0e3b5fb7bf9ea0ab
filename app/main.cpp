#include <QApplication>
#include <QMainWindow>

#include "ErrorBox.h"

int main(int argc, char** argv) {
  // The command line is not ours to read: the toolkit gets only the program's name.
  int qt_argc = argc > 0 ? 1 : 0;
  QApplication application(qt_argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(sarovin::ApplicationTitle));
  QMainWindow window;
  window.setWindowTitle(QString::fromLatin1(sarovin::ApplicationTitle));
  window.show();
  return QApplication::exec();
}
