#include "app/platform/X11CrashRequests.h"

#include <sys/socket.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>

namespace sarovin::x11 {
namespace {

constexpr std::array<int, 5> kCrashSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct Requests {
  std::array<std::uint8_t, CrashRequests::kCapacity> bytes{};
  std::size_t size = 0;
};

// Two buffers: one is filled while the handler may still read the other, which the armed index
// names (-1: none), so that a crash during Set never sends half of each.
std::array<Requests, 2> buffers;
std::atomic<int> armed{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the index");
volatile std::sig_atomic_t connection_socket = -1;
std::array<struct sigaction, kCrashSignals.size()> previous_actions{};

void SendAll(const Requests& requests) {
  std::size_t sent = 0;
  while (sent < requests.size) {
    // MSG_NOSIGNAL: a connection the server has closed must not turn the crash into a SIGPIPE.
    const ssize_t count = ::send(connection_socket, requests.bytes.data() + sent, requests.size - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    sent += static_cast<std::size_t>(count);
  }
}

extern "C" void SendOnCrash(int number) {
  const int saved_errno = errno;
  const int index = armed.exchange(-1);
  if (index >= 0) SendAll(buffers[static_cast<std::size_t>(index)]);
  // The signal is raised again for the handler it had before, which it reaches once this one
  // returns (it is blocked meanwhile): a fault of the instruction itself as much as abort() or a
  // signal sent by another program.
  const auto* found = std::find(kCrashSignals.begin(), kCrashSignals.end(), number);
  if (found != kCrashSignals.end()) {
    sigaction(number, &previous_actions[static_cast<std::size_t>(found - kCrashSignals.begin())], nullptr);
  }
  std::raise(number);
  errno = saved_errno;
}

}  // namespace

CrashRequests::CrashRequests(xcb_connection_t* connection) {
  connection_socket = xcb_get_file_descriptor(connection);
  struct sigaction action {};
  action.sa_handler = SendOnCrash;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &action, &previous_actions[i]);
}

CrashRequests::~CrashRequests() {
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &previous_actions[i], nullptr);
  Clear();
  connection_socket = -1;
}

void CrashRequests::SetBytes(const std::uint8_t* bytes, std::size_t size) {
  const int next = armed.load() == 0 ? 1 : 0;
  Requests& filled = buffers[static_cast<std::size_t>(next)];
  std::copy_n(bytes, size, filled.bytes.begin());
  filled.size = size;
  armed.store(next);
}

void CrashRequests::Clear() { armed.store(-1); }

}  // namespace sarovin::x11
