#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/ErrorBox.h"
#include "app/GraphicalDisplay.h"
#include "app/ScaleFactor.h"
#include "app/SignalQuit.h"
#include "app/Unit1.h"

int main(int argc, char** argv) {
  // What would end in Qt's abort or a window never shown is said in one line before Qt starts.
  for (const std::optional<std::string>& refusal :
       {sarovin::UnusableScaleFactorMessage(), sarovin::MissingDisplayMessage()}) {
    if (refusal) {
      std::fputs(refusal->c_str(), stderr);
      return EXIT_FAILURE;
    }
  }
  // The command line is not the program's to read: the toolkit gets only the program's name.
  int toolkit_argc = argc > 0 ? 1 : 0;
  QApplication application(toolkit_argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(sarovin::ApplicationTitle));
  // Lets the desktop match the running window to its menu entry and icon.
  QApplication::setDesktopFileName(QStringLiteral(SAROVIN_APP_ID));
  sarovin::SignalQuit signal_quit;
  int status = 0;
  {
    sarovin::TForm1 Form1;
    // A signal that came while a start-up error box was open has ended the program already.
    if (signal_quit.Received() == 0) {
      Form1.show();
      // Takes the keyboard even where no window manager hands it to a new window (a bare X server).
      Form1.activateWindow();
      status = QApplication::exec();
    }
  }
  signal_quit.EndByReceivedSignal();
  return status;
}
