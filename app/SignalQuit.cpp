#include "app/SignalQuit.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace sarovin {
namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};

// Where the handler writes: the pipe's write end.
volatile std::sig_atomic_t signal_pipe = -1;

extern "C" void WriteSignalNumber(int number) {
  const int saved_errno = errno;
  const auto byte = static_cast<unsigned char>(number);
  // A full pipe already holds a signal that ends the loops.
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe, &byte, 1);
  errno = saved_errno;
}

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kEndingSignals) sigaction(number, &action, nullptr);
}

}  // namespace

// Without a pipe the signals keep their default, which ends the program at once.
SignalQuit::SignalQuit() {
  if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;
  signal_pipe = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalQuit::ReadSignal);
  SetHandler(WriteSignalNumber);
}

SignalQuit::~SignalQuit() {
  if (notifier_ == nullptr) return;
  SetHandler(SIG_DFL);
  signal_pipe = -1;
  delete notifier_;  // before the pipe it watches closes
  for (const int end : pipe_) ::close(end);
}

// Ends every running event loop, a modal box's too: quit() would do nothing while only a box's
// loop runs, as at start-up.
void SignalQuit::ReadSignal() {
  unsigned char byte = 0;
  if (::read(pipe_[0], &byte, 1) != 1 || received_ != 0) return;
  received_ = byte;
  QCoreApplication::exit(0);
}

void SignalQuit::EndByReceivedSignal() const {
  if (received_ == 0) return;
  std::signal(received_, SIG_DFL);
  std::raise(received_);
}

}  // namespace sarovin
