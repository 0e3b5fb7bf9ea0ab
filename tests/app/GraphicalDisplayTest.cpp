#include "app/GraphicalDisplay.h"

#include <gtest/gtest.h>

#include <vector>

namespace sarovin {
namespace {

// Which displays the start must find one of before Qt tries them, from the three variables that
// choose them.
TEST(GraphicalDisplay, TheDisplaysQtTriesAreThoseTheEnvironmentChooses) {
  struct Case {
    const char* qpa_platform;
    const char* wayland_display;
    const char* session_type;
    bool wayland;
    bool x11;
    bool other_platform;
  };
  const std::vector<Case> cases = {
      {"", "", "", false, true, false},                        // over ssh, in a text console
      {"", "", "x11", false, true, false},
      {"", "wayland-0", "", true, true, false},                // Wayland first, then XWayland
      {"", "", "wayland", true, true, false},                  // libwayland's own default socket
      {"xcb", "wayland-0", "wayland", false, true, false},
      {"wayland", "", "", true, false, false},
      {"wayland-egl", "", "", true, false, false},
      {"wayland;xcb", "", "", true, true, false},
      {"xcb:nograb", "", "", false, true, false},              // options after the name
      {"offscreen", "", "", false, false, true},               // Qt's own to judge
      {"xcb;offscreen", "", "", false, true, true},
      {"vnc:size=800x600", "", "", false, false, true},
  };
  for (const Case& c : cases) {
    const DisplaysToTry tried = DisplaysQtTries(c.qpa_platform, c.wayland_display, c.session_type);
    const std::string context = std::string("QT_QPA_PLATFORM=") + c.qpa_platform + " WAYLAND_DISPLAY=" +
                                c.wayland_display + " XDG_SESSION_TYPE=" + c.session_type;
    EXPECT_EQ(tried.wayland, c.wayland) << context;
    EXPECT_EQ(tried.x11, c.x11) << context;
    EXPECT_EQ(tried.other_platform, c.other_platform) << context;
  }
}

}  // namespace
}  // namespace sarovin
