#pragma once
// Whether the program has a graphical display to open its window on. Without one (started over
// ssh, in a text console) Qt ends the program with an abort and a core dump, advising to reinstall
// it; so the program looks first, at the displays Qt would try, and says in one line what is
// missing and how to run it instead.

#include <optional>
#include <string>
#include <vector>

namespace sarovin {

// The displays Qt tries, as the environment chooses them: its platform list (QT_QPA_PLATFORM, such
// as "xcb" or "wayland;xcb"), or without one, Wayland where WAYLAND_DISPLAY is set or the session
// is Wayland's, and X11 in any case.
struct DisplaysToTry {
  bool wayland = false;
  bool x11 = false;
  // The platforms the list names that need no display (offscreen, vnc, ...), as named: each one
  // Qt has a plugin for is Qt's own to judge.
  std::vector<std::string> other_platforms;
};
DisplaysToTry DisplaysQtTries(const std::string& qpa_platform, const std::string& wayland_display,
                              const std::string& session_type);

// Whether Qt has a platform plugin of this name (a key its plugin declares, in any case of letters),
// looked for where Qt looks: the folder QT_QPA_PLATFORM_PLUGIN_PATH names, and "platforms" under
// each of Qt's plugin folders.
bool HasPlatformPlugin(const std::string& name);

// The line to print, ending in a line feed, when none of the displays Qt would try can be
// reached and no platform the list names that needs no display has a plugin (Qt would abort on
// it too); none when one can be reached or has one.
std::optional<std::string> MissingDisplayMessage();

}  // namespace sarovin
