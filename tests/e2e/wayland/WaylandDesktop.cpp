// Drives a Wayland compositor from outside, as a user's keyboard and pointer would, and reads its
// windows, for the end-to-end tests. A Wayland client cannot see or move other clients' windows,
// so this uses the compositors' own means for tests and remote control:
//   keys CHORD...   presses each chord (key names as XKB names them, "+" between keys held
//                   together: "d", "Alt_L+F8", "Super_L+Up"), on the standard US keymap, so that
//                   the key codes are the physical keys of a US keyboard. Under sway through the
//                   virtual keyboard protocol, which takes the keymap we upload; under KWin
//                   through its fake input protocol and under mutter through its remote desktop
//                   (D-Bus), both of which use the seat's own keymap (US by default).
//   click X Y       moves the pointer to X,Y and clicks the left button (KWin, through its fake
//                   input protocol).
//   windows         prints one line per window (KWin), bottom to top:
//                   ID|APP-ID|TITLE|X Y WIDTH HEIGHT|maximized,active,...|PARENT-ID
//   maximise ID on|off  asks the compositor to maximise or restore the window (KWin).
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>

#include "fake-input-client-protocol.h"
#include "plasma-window-management-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "wayland-desktop: %s\n", message.c_str());
  std::exit(1);
}

struct Window {
  std::string uuid;
  std::string app_id;
  std::string title;
  int x = 0, y = 0;
  unsigned width = 0, height = 0;
  uint32_t states = 0;
  org_kde_plasma_window* parent = nullptr;
  org_kde_plasma_window* handle = nullptr;
};

struct Desktop {
  wl_display* display = nullptr;
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
  org_kde_kwin_fake_input* fake_input = nullptr;
  org_kde_plasma_window_management* window_management = nullptr;
  std::vector<std::unique_ptr<Window>> windows;
  std::string stacking;  // the window ids, bottom to top, ';' between them
};

template <typename Interface>
Interface* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
                uint32_t wanted) {
  return static_cast<Interface*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* desktop = static_cast<Desktop*>(data);
  const std::string offered = interface;
  if (offered == wl_seat_interface.name && desktop->seat == nullptr) {
    desktop->seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 1);
  } else if (offered == zwp_virtual_keyboard_manager_v1_interface.name) {
    desktop->keyboards = Bind<zwp_virtual_keyboard_manager_v1>(registry, name, &zwp_virtual_keyboard_manager_v1_interface,
                                                               version, 1);
  } else if (offered == org_kde_kwin_fake_input_interface.name) {
    desktop->fake_input = Bind<org_kde_kwin_fake_input>(registry, name, &org_kde_kwin_fake_input_interface, version, 4);
  } else if (offered == org_kde_plasma_window_management_interface.name) {
    desktop->window_management = Bind<org_kde_plasma_window_management>(
        registry, name, &org_kde_plasma_window_management_interface, version, 16);
  }
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};

// The standard US keymap, as the X server and every compositor build it by default.
struct UsKeymap {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = nullptr;

  UsKeymap() {
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) Fail("cannot compile the US keymap");
  }
  ~UsKeymap() {
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
  }

  // The evdev code of the key that gives the named key symbol without a modifier.
  uint32_t EvdevCode(const std::string& name) const {
    const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) Fail("no key named " + name);
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
      const xkb_keysym_t* symbols = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &symbols);
      if (count == 1 && symbols[0] == wanted) return code - 8;  // XKB codes are evdev codes + 8
    }
    Fail("no key gives " + name + " on the US keymap");
  }

  // The keymap as a file the compositor can map.
  std::pair<int, uint32_t> AsFile() const {
    std::unique_ptr<char, decltype(&std::free)> text(xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1),
                                                     &std::free);
    const size_t size = std::strlen(text.get()) + 1;
    const int fd = memfd_create("us-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) Fail("cannot write the keymap");
    return {fd, static_cast<uint32_t>(size)};
  }
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Mutter's remote desktop session: input as a remote user's, on the session bus.
class MutterRemoteDesktop {
 public:
  static std::unique_ptr<MutterRemoteDesktop> Open() {
    QDBusInterface service(kService, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), kService);
    if (!service.isValid()) return nullptr;
    const QDBusReply<QDBusObjectPath> path = service.call(QStringLiteral("CreateSession"));
    if (!path.isValid()) Fail("mutter made no remote desktop session: " + path.error().message().toStdString());
    auto desktop = std::unique_ptr<MutterRemoteDesktop>(new MutterRemoteDesktop(path.value().path()));
    desktop->Call("Start");
    return desktop;
  }
  ~MutterRemoteDesktop() { session_.call(QStringLiteral("Stop")); }

  void Key(uint32_t code, bool down) { Call("NotifyKeyboardKeycode", code, down); }

 private:
  static inline const QString kService = QStringLiteral("org.gnome.Mutter.RemoteDesktop");

  explicit MutterRemoteDesktop(const QString& path)
      : session_(kService, path, QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session")) {}

  template <typename... Args>
  void Call(const char* method, Args... args) {
    const QDBusMessage reply = session_.call(QString::fromLatin1(method), args...);
    if (reply.type() == QDBusMessage::ErrorMessage) Fail(std::string(method) + ": " + reply.errorMessage().toStdString());
  }

  QDBusInterface session_;
};

uint32_t Milliseconds() {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void Roundtrip(Desktop& desktop) {
  if (wl_display_roundtrip(desktop.display) < 0) Fail("the compositor closed the connection");
}

// A little time between keys, as a typist leaves: a compositor's key binding (a resize mode) may
// first have to take hold.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

void PressKeys(Desktop& desktop, const std::vector<std::string>& chords) {
  const UsKeymap us;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  std::unique_ptr<MutterRemoteDesktop> mutter;
  if (desktop.keyboards != nullptr) {
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(desktop.keyboards, desktop.seat);
    const auto [fd, size] = us.AsFile();
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    close(fd);
    Roundtrip(desktop);
    // The seat's new keyboard reaches the focused client first, as a keyboard plugged in before
    // typing: a key sent at once could come before the client has taken its keymap.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  } else if (desktop.fake_input != nullptr) {
    org_kde_kwin_fake_input_authenticate(desktop.fake_input, "sarovin tests", "end-to-end tests");
  } else if (!(mutter = MutterRemoteDesktop::Open())) {
    Fail("the compositor offers no virtual keyboard, fake input or remote desktop");
  }
  // A virtual keyboard tells its modifiers itself, as a keyboard's driver would.
  std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(us.keymap), &xkb_state_unref);
  auto send = [&](uint32_t code, bool down) {
    if (keyboard != nullptr) {
      zwp_virtual_keyboard_v1_key(keyboard, Milliseconds(), code,
                                  down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
      xkb_state_update_key(state.get(), code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
      zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED),
                                        xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LATCHED),
                                        xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED),
                                        xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE));
    } else if (mutter) {
      mutter->Key(code, down);
    } else {
      org_kde_kwin_fake_input_keyboard_key(desktop.fake_input, code, down ? 1 : 0);
    }
    Roundtrip(desktop);
  };
  for (const std::string& chord : chords) {
    std::vector<uint32_t> codes;
    for (const std::string& name : Split(chord, '+')) codes.push_back(us.EvdevCode(name));
    for (const uint32_t code : codes) send(code, true);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) send(*code, false);
    Pause();
  }
  if (keyboard != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard);
  Roundtrip(desktop);
}

void Click(Desktop& desktop, double x, double y) {
  if (desktop.fake_input == nullptr) Fail("the compositor offers no fake input for a click");
  org_kde_kwin_fake_input_authenticate(desktop.fake_input, "sarovin tests", "end-to-end tests");
  org_kde_kwin_fake_input_pointer_motion_absolute(desktop.fake_input, wl_fixed_from_double(x), wl_fixed_from_double(y));
  Roundtrip(desktop);
  Pause();
  for (const uint32_t state : {1u, 0u}) {
    org_kde_kwin_fake_input_button(desktop.fake_input, BTN_LEFT, state);
    Roundtrip(desktop);
  }
}

// What KWin tells of each window.
void TitleChanged(void* data, org_kde_plasma_window*, const char* title) { static_cast<Window*>(data)->title = title; }
void AppIdChanged(void* data, org_kde_plasma_window*, const char* id) { static_cast<Window*>(data)->app_id = id; }
void StateChanged(void* data, org_kde_plasma_window*, uint32_t flags) { static_cast<Window*>(data)->states = flags; }
void DesktopChanged(void*, org_kde_plasma_window*, int32_t) {}
void IconNameChanged(void*, org_kde_plasma_window*, const char*) {}
void Unmapped(void*, org_kde_plasma_window*) {}
void InitialState(void*, org_kde_plasma_window*) {}
void ParentWindow(void* data, org_kde_plasma_window*, org_kde_plasma_window* parent) {
  static_cast<Window*>(data)->parent = parent;
}
void Geometry(void* data, org_kde_plasma_window*, int32_t x, int32_t y, uint32_t width, uint32_t height) {
  auto* window = static_cast<Window*>(data);
  window->x = x;
  window->y = y;
  window->width = width;
  window->height = height;
}
void IconChanged(void*, org_kde_plasma_window*) {}
void PidChanged(void*, org_kde_plasma_window*, uint32_t) {}
void DesktopEntered(void*, org_kde_plasma_window*, const char*) {}
void DesktopLeft(void*, org_kde_plasma_window*, const char*) {}
void ApplicationMenu(void*, org_kde_plasma_window*, const char*, const char*) {}
void ActivityEntered(void*, org_kde_plasma_window*, const char*) {}
void ActivityLeft(void*, org_kde_plasma_window*, const char*) {}
void ResourceNameChanged(void*, org_kde_plasma_window*, const char*) {}

const org_kde_plasma_window_listener kWindowListener = {
    TitleChanged,   AppIdChanged,    StateChanged,    DesktopChanged, IconNameChanged,    Unmapped,
    InitialState,   ParentWindow,    Geometry,        IconChanged,    PidChanged,         DesktopEntered,
    DesktopLeft,    ApplicationMenu, ActivityEntered, ActivityLeft,   ResourceNameChanged};

void ShowDesktopChanged(void*, org_kde_plasma_window_management*, uint32_t) {}
void OldWindow(void*, org_kde_plasma_window_management*, uint32_t) {}
void StackingOrderChanged(void*, org_kde_plasma_window_management*, wl_array*) {}
void StackingOrderUuidChanged(void* data, org_kde_plasma_window_management*, const char* uuids) {
  static_cast<Desktop*>(data)->stacking = uuids;
}
void WindowWithUuid(void* data, org_kde_plasma_window_management* management, uint32_t, const char* uuid) {
  auto* desktop = static_cast<Desktop*>(data);
  auto window = std::make_unique<Window>();
  window->uuid = uuid;
  window->handle = org_kde_plasma_window_management_get_window_by_uuid(management, uuid);
  org_kde_plasma_window_add_listener(window->handle, &kWindowListener, window.get());
  desktop->windows.push_back(std::move(window));
}

const org_kde_plasma_window_management_listener kManagementListener = {
    ShowDesktopChanged, OldWindow, StackingOrderChanged, StackingOrderUuidChanged, WindowWithUuid};

void ReadWindows(Desktop& desktop) {
  if (desktop.window_management == nullptr) Fail("the compositor offers no window management");
  org_kde_plasma_window_management_add_listener(desktop.window_management, &kManagementListener, &desktop);
  Roundtrip(desktop);
  Roundtrip(desktop);
}

std::string StateNames(uint32_t states) {
  static const std::map<uint32_t, const char*> names = {
      {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE, "active"},
      {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MAXIMIZED, "maximized"},
      {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MAXIMIZABLE, "maximizable"},
      {ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_RESIZABLE, "resizable"}};
  std::string text;
  for (const auto& [flag, name] : names) {
    if ((states & flag) != 0) text += (text.empty() ? "" : ",") + std::string(name);
  }
  return text;
}

void PrintWindows(Desktop& desktop) {
  ReadWindows(desktop);
  auto find = [&](auto matches) -> const Window* {
    for (const auto& window : desktop.windows) {
      if (matches(*window)) return window.get();
    }
    return nullptr;
  };
  for (const std::string& uuid : Split(desktop.stacking, ';')) {
    const Window* window = find([&](const Window& w) { return w.uuid == uuid; });
    if (window == nullptr) continue;
    const Window* parent = find([&](const Window& w) { return window->parent != nullptr && w.handle == window->parent; });
    std::printf("%s|%s|%s|%d %d %u %u|%s|%s\n", window->uuid.c_str(), window->app_id.c_str(), window->title.c_str(),
                window->x, window->y, window->width, window->height, StateNames(window->states).c_str(),
                parent != nullptr ? parent->uuid.c_str() : "-");
  }
}

void Maximise(Desktop& desktop, const std::string& uuid, bool on) {
  ReadWindows(desktop);
  for (const auto& window : desktop.windows) {
    if (window->uuid != uuid) continue;
    const uint32_t flag = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MAXIMIZED;
    org_kde_plasma_window_set_state(window->handle, flag, on ? flag : 0);
    Roundtrip(desktop);
    return;
  }
  Fail("no window " + uuid);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const QCoreApplication application(argc, argv);  // for D-Bus
  if (args.empty()) Fail("usage: wayland-desktop keys CHORD... | click X Y | windows | maximise ID on|off");
  Desktop desktop;
  desktop.display = wl_display_connect(nullptr);
  if (desktop.display == nullptr) Fail("cannot connect to the Wayland display");
  wl_registry* registry = wl_display_get_registry(desktop.display);
  wl_registry_add_listener(registry, &kRegistryListener, &desktop);
  Roundtrip(desktop);
  const std::string& command = args[0];
  if (command == "keys") {
    PressKeys(desktop, {args.begin() + 1, args.end()});
  } else if (command == "click" && args.size() == 3) {
    Click(desktop, std::stod(args[1]), std::stod(args[2]));
  } else if (command == "windows") {
    PrintWindows(desktop);
  } else if (command == "maximise" && args.size() == 3) {
    Maximise(desktop, args[1], args[2] == "on");
  } else {
    Fail("unknown command " + command);
  }
  wl_display_disconnect(desktop.display);
  return 0;
}
