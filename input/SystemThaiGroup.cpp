/*
 * Finds which group of the X keymap types Thai and locks it, or another group, on the core
 * keyboard. The current group and the Thai group are both kept in memory: native events refresh
 * the first and discard the second, which the next call that needs it looks up again. ForDisplay
 * must therefore run after the QCoreApplication exists, as it installs the object as an event
 * filter.
 */
#include "input/SystemThaiGroup.h"

// xcb's XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <QByteArray>
#include <QCoreApplication>
#include <cstdlib>

#include "input/XkbHandles.h"

namespace sarovin {
namespace {

// xcb allocates replies with malloc and leaves the caller to free them.
struct ReplyFree {
  void operator()(void* reply) const { std::free(reply); }
};

bool IsThaiLetter(char32_t character) { return character >= 0x0E01 && character <= 0x0E5B; }

// A group types Thai when one of its keys gives a Thai character without a modifier.
bool TypesThai(xkb_keymap* keymap, xkb_layout_index_t group) {
  for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap); keycode <= xkb_keymap_max_keycode(keymap);
       ++keycode) {
    const xkb_keysym_t* keysyms = nullptr;
    // A count of exactly one also guards keysyms[0]: a key without a symbol at this level gives 0.
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, group, 0, &keysyms) == 1 &&
        IsThaiLetter(xkb_keysym_to_utf32(keysyms[0]))) {
      return true;
    }
  }
  return false;
}

}  // namespace

SystemThaiGroup::SystemThaiGroup(xcb_connection_t* connection, uint8_t first_xkb_event)
    : connection_(connection), first_xkb_event_(first_xkb_event) {}

SystemThaiGroup::~SystemThaiGroup() = default;

std::unique_ptr<SystemThaiGroup> SystemThaiGroup::ForDisplay(xcb_connection_t* connection) {
  uint8_t first_xkb_event = 0;
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_xkb_event,
                                  nullptr) == 0) {
    return nullptr;
  }
  std::unique_ptr<SystemThaiGroup> group(new SystemThaiGroup(connection, first_xkb_event));
  const std::unique_ptr<xcb_xkb_get_state_reply_t, ReplyFree> state(
      xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
  if (state) group->locked_group_ = state->lockedGroup;
  QCoreApplication::instance()->installNativeEventFilter(group.get());
  return group;
}

void SystemThaiGroup::LockThai() {
  const std::optional<uint32_t> thai = ThaiGroup();
  // Returning when Thai is already locked keeps other_group_ from being overwritten with the Thai
  // group itself.
  if (!thai || locked_group_ == *thai) return;
  other_group_ = locked_group_;
  Lock(*thai);
}

void SystemThaiGroup::LockOther() {
  // Called even when other_group_ is set; the lookup also refreshes group_count_, which the branch
  // below reads.
  const std::optional<uint32_t> thai = ThaiGroup();
  if (other_group_) {
    Lock(*other_group_);
  } else if (group_count_ > 1) {
    // With "us,th" Thai is group 1, so 0 is locked; with "th,us" Thai is group 0, so 1 is.
    Lock(thai == 0u ? 1 : 0);
  }
}

bool SystemThaiGroup::IsOnThai() { return ThaiGroup() == locked_group_; }

// Qt's own connection receives the keyboard's events: the group changes (the user's own switch
// too) and keymap changes, after which the Thai group is looked for again.
bool SystemThaiGroup::nativeEventFilter(const QByteArray& event_type, void* message, qintptr* /*result*/) {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit only marks events sent by another client. All XKB events share this one type and
  // differ in xkbType.
  if ((event->response_type & 0x7F) != first_xkb_event_) return false;
  const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
  switch (state->xkbType) {
    case XCB_XKB_STATE_NOTIFY:
      locked_group_ = state->lockedGroup;
      break;
    case XCB_XKB_NEW_KEYBOARD_NOTIFY:
    case XCB_XKB_MAP_NOTIFY:
      thai_group_.reset();
      break;
    default:
      break;
  }
  // False lets Qt go on to handle the event itself.
  return false;
}

std::optional<uint32_t> SystemThaiGroup::ThaiGroup() {
  if (thai_group_) return *thai_group_;
  // Filled before the search, so "no Thai group" is remembered too and a failed lookup is not
  // repeated until the keymap changes.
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

// The request goes out at once; the state the server reports back follows through the events.
void SystemThaiGroup::Lock(uint32_t group) {
  // The zero masks leave modifier locks and latches alone; only the locked group changes.
  xcb_xkb_latch_lock_state(connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<uint8_t>(group), 0, 0, 0);
  xcb_flush(connection_);
  // Set without waiting for the event, so an IsOnThai call right after this one already sees the
  // new group.
  locked_group_ = group;
}

}  // namespace sarovin
