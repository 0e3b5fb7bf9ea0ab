#include "app/platform/X11Keyboard.h"

// xcb's XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "app/platform/X11Window.h"
#include "input/XkbHandles.h"

namespace sarovin::x11 {
namespace {

bool IsThaiLetter(char32_t character) { return character >= 0x0E01 && character <= 0x0E5B; }

// A group types Thai when one of its keys gives a Thai character without a modifier.
bool TypesThai(xkb_keymap* keymap, xkb_layout_index_t group) {
  for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap); keycode <= xkb_keymap_max_keycode(keymap);
       ++keycode) {
    const xkb_keysym_t* keysyms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, group, 0, &keysyms) == 1 &&
        IsThaiLetter(xkb_keysym_to_utf32(keysyms[0]))) {
      return true;
    }
  }
  return false;
}

// The core keyboard's group as the program's windows lock it. Qt's own connection receives the
// keyboard's events (the group changes, the user's own switch too, and keymap changes) and the
// focus events of the program's windows.
class WindowGroup final : public SystemThaiGroup, public QAbstractNativeEventFilter {
 public:
  WindowGroup(xcb_connection_t* connection, uint8_t first_xkb_event)
      : connection_(connection), first_xkb_event_(first_xkb_event) {
    const ReplyPtr<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    if (state) locked_group_ = state->lockedGroup;
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  // The program ends: its windows are left for good.
  ~WindowGroup() override { Leave(); }

  void LockThai() override {
    const std::optional<uint32_t> thai = ThaiGroup();
    if (thai && locked_group_ != *thai) LockForWindow(*thai);
  }

  void LockOther() override {
    const std::optional<uint32_t> thai = ThaiGroup();
    if (outside_group_) {
      LockForWindow(*outside_group_);
    } else if (group_count_ > 1) {
      LockForWindow(thai == 0u ? 1 : 0);
    }
  }

  bool IsOnThai() override { return ThaiGroup() == locked_group_; }

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* /*result*/) override {
    if (event_type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
      FollowFocus();
    } else if (type == first_xkb_event_) {
      FollowKeyboard(*reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event));
    }
    return false;
  }

 private:
  void FollowKeyboard(const xcb_xkb_state_notify_event_t& event) {
    switch (event.xkbType) {
      case XCB_XKB_STATE_NOTIFY:
        locked_group_ = event.lockedGroup;
        break;
      case XCB_XKB_NEW_KEYBOARD_NOTIFY:
      case XCB_XKB_MAP_NOTIFY:
        thai_group_.reset();
        break;
      default:
        break;
    }
  }

  // A focus event tells that the focus moved, and where it now is the server tells: one focus
  // change brings several events (out of one window, into another), and a grab's events (a popup
  // menu's, the window manager's window switcher) move no focus.
  void FollowFocus() {
    if (FocusIsInProgram()) {
      Return();
    } else {
      Leave();
    }
  }

  // The focus is on a window that Qt's connection made: one of the program's own.
  bool FocusIsInProgram() {
    const ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
    if (!reply || reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    return (reply->focus & ~setup->resource_id_mask) == setup->resource_id_base;
  }

  // The keyboard goes back to the group it had before the windows changed it; theirs is kept.
  void Leave() {
    if (left_) return;
    left_ = true;
    if (!outside_group_) return;
    window_group_ = locked_group_;
    Send(*outside_group_);
    outside_group_.reset();
  }

  // The keyboard takes the windows' group again; the user's group of the moment is the one to
  // give back next.
  void Return() {
    if (!left_) return;
    left_ = false;
    if (!window_group_) return;
    const uint32_t group = *window_group_;
    window_group_.reset();
    LockForWindow(group);
  }

  // Remembers the user's group the first time the windows change it; while the windows are left,
  // their group waits for their return.
  void LockForWindow(uint32_t group) {
    if (left_) {
      window_group_ = group;
      return;
    }
    if (group == locked_group_) return;
    if (!outside_group_) outside_group_ = locked_group_;
    Send(group);
  }

  // The request goes out at once; the state the server reports back follows through the events.
  void Send(uint32_t group) {
    if (group == locked_group_) return;
    xcb_xkb_latch_lock_state(connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<uint8_t>(group), 0, 0, 0);
    xcb_flush(connection_);
    locked_group_ = group;
  }

  // The keymap's Thai group (or none) and its number of groups, read when first needed after the
  // keymap changed.
  std::optional<uint32_t> ThaiGroup() {
    if (thai_group_) return *thai_group_;
    std::optional<uint32_t>& found = thai_group_.emplace();
    group_count_ = 0;
    const XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection_);
    if (!context || device < 0) return found;
    const XkbKeymap keymap(
        xkb_x11_keymap_new_from_device(context.get(), connection_, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return found;
    group_count_ = xkb_keymap_num_layouts(keymap.get());
    for (xkb_layout_index_t group = 0; group < group_count_; ++group) {
      if (TypesThai(keymap.get(), group)) {
        found = group;
        break;
      }
    }
    return found;
  }

  xcb_connection_t* connection_;
  uint8_t first_xkb_event_;
  uint32_t locked_group_ = 0;
  std::optional<std::optional<uint32_t>> thai_group_;
  uint32_t group_count_ = 0;
  // While the windows have the focus: the group the keyboard had before they changed it, if they have.
  std::optional<uint32_t> outside_group_;
  // While they are left: the group they had then, if they had changed it.
  std::optional<uint32_t> window_group_;
  bool left_ = false;
};

}  // namespace

std::unique_ptr<SystemThaiGroup> WindowThaiGroup() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return nullptr;
  uint8_t first_xkb_event = 0;
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_xkb_event,
                                  nullptr) == 0) {
    return nullptr;
  }
  return std::make_unique<WindowGroup>(connection, first_xkb_event);
}

}  // namespace sarovin::x11
