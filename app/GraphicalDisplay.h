#pragma once
// Whether the program has a graphical display to open its window on. Without one (started over
// ssh, in a text console) Qt ends the program with an abort and a core dump, advising to reinstall
// it; so the program looks first, at the displays Qt would try, and says in one line what is
// missing and how to run it instead.

#include <optional>
#include <string>

namespace sarovin {

// The displays Qt tries, as the environment chooses them: its platform list (QT_QPA_PLATFORM, such
// as "xcb" or "wayland;xcb"), or without one, Wayland where WAYLAND_DISPLAY is set or the session
// is Wayland's, and X11 in any case.
struct DisplaysToTry {
  bool wayland = false;
  bool x11 = false;
  // The list names a platform that needs no display (offscreen, vnc, ...): Qt's own to judge.
  bool other_platform = false;
};
DisplaysToTry DisplaysQtTries(const std::string& qpa_platform, const std::string& wayland_display,
                              const std::string& session_type);

// The line to print, ending in a line feed, when none of the displays Qt would try can be
// reached; none when one can, or when the platform list names one that needs no display.
std::optional<std::string> MissingDisplayMessage();

}  // namespace sarovin
