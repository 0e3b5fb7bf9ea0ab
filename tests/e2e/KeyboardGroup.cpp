// The X keyboard's group from outside, as another program and the user's own hands meet it.
//   keyboard-group             prints the core keyboard's locked group (0 is the keymap's first)
//   keyboard-group lock N      locks group N, as the user's own layout switch does
//   keyboard-group press KEY...  holds the keys down together, then lets go in reverse, through
//                              XTest; keys by their XKB names (AD01 is the key of Q, LCTL the left
//                              Ctrl), so that each types what the locked group has on it, as a real
//                              key does (xdotool types by character and switches the group for it)
// Exits 1 when the display or its XKB extension cannot be reached, or a key name is unknown.

// xcb's XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/XkbHandles.h"

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

int Fail(const std::string& message) {
  std::fprintf(stderr, "keyboard-group: %s\n", message.c_str());
  return 1;
}

// A round trip: the server has handled every request sent before it.
void Sync(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

int PrintLockedGroup(xcb_connection_t* connection) {
  const ReplyPtr<xcb_xkb_get_state_reply_t> state(
      xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr),
      &std::free);
  if (!state) return Fail("the keyboard's state cannot be read");
  std::printf("%u\n", state->lockedGroup);
  return 0;
}

int LockGroup(xcb_connection_t* connection, const char* group) {
  xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1,
                           static_cast<uint8_t>(std::strtoul(group, nullptr, 10)), 0, 0, 0);
  Sync(connection);
  return 0;
}

int PressKeys(xcb_connection_t* connection, char** names, int count) {
  const sarovin::XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  const sarovin::XkbKeymap keymap(xkb_x11_keymap_new_from_device(
      context.get(), connection, xkb_x11_get_core_keyboard_device_id(connection), XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) return Fail("the keymap cannot be read");
  std::vector<xkb_keycode_t> keys;
  for (int i = 0; i < count; ++i) {
    const xkb_keycode_t key = xkb_keymap_key_by_name(keymap.get(), names[i]);
    if (key == XKB_KEYCODE_INVALID) return Fail(std::string("no key named ") + names[i]);
    keys.push_back(key);
  }
  auto send = [connection](uint8_t type, xkb_keycode_t key) {
    xcb_test_fake_input(connection, type, static_cast<uint8_t>(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync(connection);
  };
  for (const xkb_keycode_t key : keys) send(XCB_KEY_PRESS, key);
  // Held as a hand holds a key.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) send(XCB_KEY_RELEASE, *key);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return Fail("cannot connect to the X server");
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
    return Fail("the X server has no XKB extension");
  }
  const std::string command = argc > 1 ? argv[1] : "";
  int status = 2;
  if (argc == 1) {
    status = PrintLockedGroup(connection);
  } else if (command == "lock" && argc == 3) {
    status = LockGroup(connection, argv[2]);
  } else if (command == "press" && argc > 2) {
    status = PressKeys(connection, argv + 2, argc - 2);
  } else {
    std::fprintf(stderr, "usage: %s [lock GROUP | press KEY...]\n", argv[0]);
  }
  xcb_disconnect(connection);
  return status;
}
