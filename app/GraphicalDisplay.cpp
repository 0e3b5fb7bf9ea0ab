/*
 * Works out from environment variables which displays Qt would try, probes them, and composes a
 * message when none answers. MissingDisplayMessage reads the variables and hands them to
 * DisplaysQtTries, which depends on its arguments alone; the resulting flags decide what is probed
 * and then go to WhyUnreachable for the reason in parentheses.
 */
#include "app/GraphicalDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/platform/WaylandWindow.h"
#include "app/platform/X11Window.h"

namespace sarovin {
namespace {

// An unset variable reads as an empty one, because a std::string must not be built from null.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Why no display could be reached, in the terms of the variables that name them.
std::string WhyUnreachable(const DisplaysToTry& tried) {
  const std::string x_display = Environment("DISPLAY");
  const std::string wayland_display = Environment("WAYLAND_DISPLAY");
  if (x_display.empty() && wayland_display.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string why;
  if (tried.wayland) {
    // Wayland can be tried without WAYLAND_DISPLAY, on the session type or the platform list; the
    // name is then libwayland's default, wayland-0.
    why = "the Wayland display " + (wayland_display.empty() ? std::string("wayland-0") : wayland_display) +
          " cannot be reached";
  }
  if (tried.x11) {
    if (!why.empty()) why += " and ";
    why += x_display.empty() ? "DISPLAY is not set" : "the X display " + x_display + " cannot be reached";
  }
  return why;
}

}  // namespace

DisplaysToTry DisplaysQtTries(const std::string& qpa_platform, const std::string& wayland_display,
                              const std::string& session_type) {
  DisplaysToTry tried;
  if (qpa_platform.empty()) {
    tried.wayland = !wayland_display.empty() || session_type == "wayland";
    tried.x11 = true;
    return tried;
  }
  std::string_view list = qpa_platform;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(';'));
    // The last entry has no ';' to skip, hence the min: "wayland;xcb" loses 8 characters, then the
    // 3 that remain, not 4.
    list.remove_prefix(std::min(list.size(), entry.size() + 1));
    // A platform's options follow its name after a colon ("xcb:nograb").
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") {
      tried.x11 = true;
    } else if (name.starts_with("wayland")) {
      // The prefix also takes in variants such as "wayland-egl".
      tried.wayland = true;
    } else if (!name.empty()) {
      tried.other_platform = true;
    }
  }
  return tried;
}

std::optional<std::string> MissingDisplayMessage() {
  const DisplaysToTry tried =
      DisplaysQtTries(Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("XDG_SESSION_TYPE"));
  // Each flag is tested before its probe, so a display Qt would not try is not probed.
  if (tried.other_platform || (tried.wayland && wayland::DisplayReachable()) ||
      (tried.x11 && x11::DisplayReachable())) {
    return std::nullopt;
  }
  return "sarovin: no graphical display was found (" + WhyUnreachable(tried) +
         "); run it from a desktop session, or without one under a virtual X server: xvfb-run sarovin\n";
}

}  // namespace sarovin
