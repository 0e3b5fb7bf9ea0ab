#pragma once
// SIGTERM (the session ends, or `kill`), SIGINT (Ctrl+C in the terminal it was started from) and
// SIGHUP (that terminal closed) end the program as closing its window does: the event loops end,
// the window goes with what it holds (the keyboard group goes back to the user's), and only then
// does the program end by the signal, so that whoever sent it sees it end so. A signal handler may
// do next to nothing safely: it writes the signal's number into a pipe, which the event loop reads.

#include <QObject>
#include <array>

class QSocketNotifier;

namespace sarovin {

class SignalQuit : public QObject {
 public:
  // Takes the three signals over, until it goes; one at a time in a program.
  SignalQuit();
  ~SignalQuit() override;

  // The signal that ended the event loops, or 0.
  int Received() const { return received_; }
  // Ends the program by the signal received, as the signal's own default does; returns when none
  // came.
  void EndByReceivedSignal() const;

 private:
  void ReadSignal();

  std::array<int, 2> pipe_{-1, -1};  // read end, write end
  QSocketNotifier* notifier_ = nullptr;
  int received_ = 0;
};

}  // namespace sarovin
