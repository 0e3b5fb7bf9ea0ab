#pragma once
// X11: requests that reach the X server even when the program crashes. The keyboard group that
// the window holds belongs to the whole display and would stay after the program died by SIGSEGV,
// SIGBUS, SIGILL, SIGFPE or SIGABRT; the requests that give it back are built beforehand, and on
// such a signal a handler writes them to the X connection's socket as they are, with nothing but a
// send(2) (a signal handler may call next to nothing safely: no allocation, no lock, no xcb). The
// server carries out what the socket holds before it sees the connection close. Then the signal
// goes on to the handler that was there before (the default one ends the program with its core
// dump, and whoever started it sees the signal). Best effort: a crash in the middle of xcb's own
// writing would cut a request in two. SIGKILL ends the program with no handler at all.

#include <array>
#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

namespace sarovin::x11 {

class CrashRequests {
 public:
  // Takes the crash signals over, until it goes; one at a time in a program.
  explicit CrashRequests(xcb_connection_t* connection);
  ~CrashRequests();
  CrashRequests(const CrashRequests&) = delete;
  CrashRequests& operator=(const CrashRequests&) = delete;

  static constexpr std::size_t kCapacity = 64;

  // The requests, in the connection's byte order, that a crash from now on sends; they replace
  // those set before.
  template <std::size_t Size>
  void Set(const std::array<std::uint8_t, Size>& requests) {
    static_assert(Size <= kCapacity);
    SetBytes(requests.data(), Size);
  }
  // A crash from now on sends nothing.
  void Clear();

 private:
  void SetBytes(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace sarovin::x11
