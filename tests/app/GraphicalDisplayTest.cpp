#include "app/GraphicalDisplay.h"

#include <gtest/gtest.h>

#include <string>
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
    std::vector<std::string> other_platforms;
  };
  const std::vector<Case> cases = {
      {"", "", "", false, true, {}},                        // over ssh, in a text console
      {"", "", "x11", false, true, {}},
      {"", "wayland-0", "", true, true, {}},                // Wayland first, then XWayland
      {"", "", "wayland", true, true, {}},                  // libwayland's own default socket
      {"xcb", "wayland-0", "wayland", false, true, {}},
      {"wayland", "", "", true, false, {}},
      {"wayland-egl", "", "", true, false, {}},
      {"wayland;xcb", "", "", true, true, {}},
      {"xcb:nograb", "", "", false, true, {}},              // options after the name
      {"offscreen", "", "", false, false, {"offscreen"}},     // Qt's own to judge
      {"xcb;offscreen", "", "", false, true, {"offscreen"}},
      {"vnc:size=800x600", "", "", false, false, {"vnc"}},
      {"garbage;minimal", "", "", false, false, {"garbage", "minimal"}},
  };
  for (const Case& c : cases) {
    const DisplaysToTry tried = DisplaysQtTries(c.qpa_platform, c.wayland_display, c.session_type);
    const std::string context = std::string("QT_QPA_PLATFORM=") + c.qpa_platform + " WAYLAND_DISPLAY=" +
                                c.wayland_display + " XDG_SESSION_TYPE=" + c.session_type;
    EXPECT_EQ(tried.wayland, c.wayland) << context;
    EXPECT_EQ(tried.x11, c.x11) << context;
    EXPECT_EQ(tried.other_platforms, c.other_platforms) << context;
  }
}

// A platform the list names that Qt has no plugin for would end the program in Qt's abort: the start
// must know which names Qt's plugins declare, whatever case the list writes them in.
TEST(GraphicalDisplay, APlatformHasAPluginOnlyWhenQtsPluginsDeclareItsName) {
  for (const char* installed : {"offscreen", "OffScreen", "xcb", "minimal"}) {
    EXPECT_TRUE(HasPlatformPlugin(installed)) << installed;
  }
  for (const char* missing : {"garbage", "offscreen2", ""}) EXPECT_FALSE(HasPlatformPlugin(missing)) << missing;
}

}  // namespace
}  // namespace sarovin
