#include "app/SignalQuit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <functional>

namespace sarovin {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Runs a modal box's own loop, in which the signal comes; `give_up` ends the loop with status 2
// should the signal not.
int RunBoxLoopReceiving(int number, const std::function<void()>& give_up) {
  QEventLoop box;
  QTimer::singleShot(0, [number] { std::raise(number); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, give_up ? give_up : [&box] { box.exit(2); });
  watchdog.start(10000);
  return box.exec();
}

// Once the loops are told to end, no new loop runs until the main loop has run again; the program
// ends instead, a test runs it for a moment.
void RunMainLoopForAMoment() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// A box at start-up (a failure reported before the window shows) runs before the main loop does.
TEST(SignalQuit, ASignalEndsAModalBoxsLoopBeforeTheMainLoopRuns) {
  for (const int number : kEndingSignals) {
    SignalQuit signal_quit;
    EXPECT_EQ(RunBoxLoopReceiving(number, nullptr), 0) << "signal " << number;
    EXPECT_EQ(signal_quit.Received(), number);
    RunMainLoopForAMoment();
  }
}

// The about box or an error box in the middle of the run: its loop and the main loop both end.
TEST(SignalQuit, ASignalEndsAModalBoxsLoopAndTheMainLoop) {
  for (const int number : kEndingSignals) {
    SignalQuit signal_quit;
    int box_status = -1;
    QTimer::singleShot(0, [&] { box_status = RunBoxLoopReceiving(number, [] { QCoreApplication::exit(2); }); });
    EXPECT_EQ(QCoreApplication::exec(), 0) << "signal " << number;
    EXPECT_EQ(box_status, 0) << "signal " << number;
    EXPECT_EQ(signal_quit.Received(), number);
  }
}

}  // namespace
}  // namespace sarovin
