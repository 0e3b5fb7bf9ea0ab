#include "app/platform/X11Keyboard.h"

// xcb's XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/platform/X11CrashRequests.h"
#include "app/platform/X11Window.h"
#include "keyboard/KeyboardLog.h"
#include "keyboard/XkbHandles.h"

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

// Where the input focus is, as the program's windows see it.
enum class FocusPlace {
  ThisProcess,     // one of the windows of this process
  AnotherProcess,  // a window of another process of the same program
  Elsewhere,       // another program's window, or none
};

// While one of the program's windows holds the keyboard on a group of its own, the group the user
// had in the other programs is kept on the root window, shared by every process of the program.
// A record of each process's own would not do with two of them: a move of the focus from one's
// window to the other's reaches both, and the one left would give its record back while the other
// took its own group, in no fixed order. With the one record, the window left for another of the
// program's changes nothing, and the window that the focus comes to takes its group; the record
// goes back to the keyboard only when the focus leaves the program's windows.
constexpr char kUserGroupProperty[] = "_SAROVIN_USER_GROUP";

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const ReplyPtr<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The requests that give the keyboard's group back and drop the record of it, as the X server
// reads them (in the connection's byte order, which xcb chooses as the machine's own).
std::array<std::uint8_t, sizeof(xcb_xkb_latch_lock_state_request_t) + sizeof(xcb_delete_property_request_t)>
GiveBackRequests(uint8_t xkb_opcode, uint32_t group, xcb_window_t root, xcb_atom_t record) {
  xcb_xkb_latch_lock_state_request_t lock{};
  lock.major_opcode = xkb_opcode;
  lock.minor_opcode = XCB_XKB_LATCH_LOCK_STATE;
  lock.length = sizeof(lock) / 4;
  lock.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
  lock.lockGroup = 1;
  lock.groupLock = static_cast<uint8_t>(group);
  xcb_delete_property_request_t drop{};
  drop.major_opcode = XCB_DELETE_PROPERTY;
  drop.length = sizeof(drop) / 4;
  drop.window = root;
  drop.property = record;
  std::array<std::uint8_t, sizeof(lock) + sizeof(drop)> bytes{};
  std::memcpy(bytes.data(), &lock, sizeof(lock));
  std::memcpy(bytes.data() + sizeof(lock), &drop, sizeof(drop));
  return bytes;
}

// The core keyboard's group as the program's windows lock it. Qt's own connection receives the
// keyboard's events (the group changes, the user's own switch too, and keymap changes) and the
// focus events of the program's windows.
class WindowGroup final : public SystemThaiGroup, public QAbstractNativeEventFilter {
 public:
  WindowGroup(xcb_connection_t* connection, uint8_t first_xkb_event)
      : connection_(connection),
        first_xkb_event_(first_xkb_event),
        xkb_opcode_(xcb_get_extension_data(connection, &xcb_xkb_id)->major_opcode),
        root_(RootWindow(connection)),
        record_(InternAtom(connection, kUserGroupProperty)),
        program_class_(QCoreApplication::applicationName().toLocal8Bit()),
        crash_requests_(connection) {
    const ReplyPtr<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    if (state) locked_group_ = state->lockedGroup;
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  // The program ends: its windows are left for good.
  ~WindowGroup() override {
    if (!left_ && FocusPlaceNow() != FocusPlace::AnotherProcess) GiveBackUserGroup();
  }

  void LockThai() override {
    thai_chosen_ = true;
    if (const std::optional<uint32_t> thai = ThaiGroup()) LockForWindow(*thai);
  }

  void LockOther() override {
    thai_chosen_ = false;
    const std::optional<uint32_t> thai = ThaiGroup();
    if (user_group_ && user_group_ != thai) {
      LockForWindow(*user_group_);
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
        // The Thai group may have another number in the new keymap ("us,th" became "us,de,th").
        thai_group_.reset();
        if (thai_chosen_) LockThai();
        break;
      default:
        break;
    }
  }

  // A focus event tells that the focus moved, and where it now is the server tells: one focus
  // change brings several events (out of one window, into another), and a grab's events (a popup
  // menu's, the window manager's window switcher) move no focus.
  void FollowFocus() {
    const FocusPlace place = FocusPlaceNow();
    if (place == FocusPlace::ThisProcess) {
      Return();
    } else {
      Leave(place);
    }
  }

  FocusPlace FocusPlaceNow() {
    const ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr), &std::free);
    if (!reply || reply->focus == XCB_NONE || reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
      return FocusPlace::Elsewhere;
    }
    // Qt's connection made the window: it is one of this process's own.
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    if ((reply->focus & ~setup->resource_id_mask) == setup->resource_id_base) return FocusPlace::ThisProcess;
    return IsProgramWindow(reply->focus) ? FocusPlace::AnotherProcess : FocusPlace::Elsewhere;
  }

  // The window is one of the program's by its class, which Qt sets from the application's name.
  bool IsProgramWindow(xcb_window_t window) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 8) return false;
    // WM_CLASS holds the instance name and then the class, each ending in a NUL.
    const QByteArray names(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    const qsizetype end_of_instance = names.indexOf('\0');
    return end_of_instance >= 0 && names.mid(end_of_instance + 1).split('\0').value(0) == program_class_;
  }

  // The windows of this process lose the focus; they keep the group they have for their return.
  // Only when the focus has gone to another program does the keyboard go back to the user's group:
  // a window of another process of this program takes its own.
  void Leave(FocusPlace place) {
    if (left_) return;
    left_ = true;
    if (window_group_) window_group_ = locked_group_;
    user_group_.reset();
    crash_requests_.Clear();
    if (place == FocusPlace::Elsewhere) GiveBackUserGroup();
  }

  // The focus is back: the keyboard takes the windows' group again, once they have chosen one.
  void Return() {
    if (!left_) return;
    left_ = false;
    user_group_ = RecordedUserGroup();
    if (window_group_) LockForWindow(*window_group_);
  }

  // The windows' group from now on. While they have the focus the keyboard takes it at once, and
  // the user's group of the moment is recorded the first time the program's windows change it.
  void LockForWindow(uint32_t group) {
    window_group_ = group;
    if (left_) return;
    if (group != locked_group_) {
      if (!user_group_) {
        user_group_ = locked_group_;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, record_, XCB_ATOM_CARDINAL, 32, 1,
                            &*user_group_);
      }
      Send(group);
    }
    if (user_group_) crash_requests_.Set(GiveBackRequests(xkb_opcode_, *user_group_, root_, record_));
  }

  // The keyboard goes back to the user's group, and the record of it goes.
  void GiveBackUserGroup() {
    const std::optional<uint32_t> user = RecordedUserGroup();
    if (!user) return;
    xcb_delete_property(connection_, root_, record_);
    Send(*user);
  }

  std::optional<uint32_t> RecordedUserGroup() {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, root_, record_, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  }

  // The request goes out at once, whatever the group seems to be: another of the program's
  // processes may have changed it a moment ago. The state the server reports back follows through
  // the events.
  void Send(uint32_t group) {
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
    if (!context || device < 0) {
      qCInfo(lcKeyboard) << "The X keyboard cannot be read: the search box's own layer types Thai";
      return found;
    }
    const XkbKeymap keymap(
        xkb_x11_keymap_new_from_device(context.get(), connection_, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
      qCInfo(lcKeyboard) << "The X keyboard's keymap cannot be read: the search box's own layer types Thai";
      return found;
    }
    group_count_ = xkb_keymap_num_layouts(keymap.get());
    for (xkb_layout_index_t group = 0; group < group_count_; ++group) {
      if (TypesThai(keymap.get(), group)) {
        found = group;
        return found;
      }
    }
    qCInfo(lcKeyboard) << "The X keymap's" << group_count_
                       << "groups type no Thai (setxkbmap -layout us,th adds one): the search box's own layer types Thai";
    return found;
  }

  xcb_connection_t* connection_;
  uint8_t first_xkb_event_;
  uint8_t xkb_opcode_;
  xcb_window_t root_;
  xcb_atom_t record_;
  QByteArray program_class_;
  CrashRequests crash_requests_;
  uint32_t locked_group_ = 0;
  std::optional<std::optional<uint32_t>> thai_group_;
  uint32_t group_count_ = 0;
  // Whether the layer last asked for the Thai group, which a new keymap may have moved.
  bool thai_chosen_ = false;
  // The windows' own group, once they have chosen one.
  std::optional<uint32_t> window_group_;
  // While the windows have the focus: the group recorded as the user's, if the program's windows
  // hold the keyboard on one of their own.
  std::optional<uint32_t> user_group_;
  // None of the windows has the focus before the first focus event: another process's window may
  // still hold the keyboard, and a window that is never given the focus changes nothing.
  bool left_ = true;
};

}  // namespace

std::unique_ptr<SystemThaiGroup> WindowThaiGroup() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) {
    qCInfo(lcKeyboard).noquote() << "The platform" << QGuiApplication::platformName()
                                 << "lets no program switch the keyboard: the search box's own layer types Thai";
    return nullptr;
  }
  uint8_t first_xkb_event = 0;
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_xkb_event,
                                  nullptr) == 0) {
    qCInfo(lcKeyboard) << "The X server has no XKB extension: the search box's own layer types Thai";
    return nullptr;
  }
  return std::make_unique<WindowGroup>(connection, first_xkb_event);
}

}  // namespace sarovin::x11
