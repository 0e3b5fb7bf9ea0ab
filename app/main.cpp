#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ErrorBox.h"
#include "app/GraphicalDisplay.h"
#include "app/PlatformLog.h"
#include "app/ScaleFactor.h"
#include "app/SignalQuit.h"
#include "app/Unit1.h"

namespace {

// Help and version go to standard output; a failed write (a full disk) is a failure too.
int Print(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt could look for a display.
  const sarovin::CommandLine line = sarovin::ReadCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  switch (line.request) {
    case sarovin::CommandLine::Request::Help:
      return Print(sarovin::HelpText());
    case sarovin::CommandLine::Request::Version:
      return Print(sarovin::VersionText());
    case sarovin::CommandLine::Request::Misuse:
      std::fputs(line.misuse.c_str(), stderr);
      return 2;  // a command misused, as the shell's builtins and GNU's tools say it
    case sarovin::CommandLine::Request::Window:
      break;
  }
  // What would end in Qt's abort or a window never shown is said in one line before Qt starts.
  for (const std::optional<std::string>& refusal :
       {sarovin::UnusableScaleFactorMessage(), sarovin::MissingDisplayMessage()}) {
    if (refusal) {
      std::fputs(refusal->c_str(), stderr);
      return EXIT_FAILURE;
    }
  }
  const sarovin::FolderChoice choice =
      sarovin::ChooseDictionaryFolder(line, Environment("XDG_DATA_HOME"), Environment("HOME"));
  qCInfo(sarovin::lcPlatform, "dictionary: %s", choice.why.c_str());
  // The command line is the program's: the toolkit gets only the program's name.
  int toolkit_argc = argc > 0 ? 1 : 0;
  QApplication application(toolkit_argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(sarovin::ApplicationTitle));
  // Lets the desktop match the running window to its menu entry and icon.
  QApplication::setDesktopFileName(QStringLiteral(SAROVIN_APP_ID));
  sarovin::SignalQuit signal_quit;
  int status = 0;
  {
    sarovin::TForm1 Form1(choice.folder);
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
