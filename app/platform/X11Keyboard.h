#pragma once
// X11: the keyboard's Thai group, kept to the program's windows. An X server has one keyboard
// group for the whole display: a group that one program locks holds for every program, and stays
// locked after it ends. On Thai Windows the layout the program asks for belongs to its own thread,
// and other programs keep theirs; here the group the program's windows lock is theirs alone:
// - When the input focus leaves the program's windows for another program's (or for none), the
//   keyboard goes back to the group it had before the program changed it, and the program's own
//   group is kept for its return.
// - When the focus comes back to one of the program's windows, the keyboard takes the program's
//   group again, and the group the user had meanwhile is the one given back next time.
// - When the program ends (its window closed, or a signal that ends it as closing does), the
//   keyboard goes back to the user's group; after a crash too, as far as a dying program can
//   (X11CrashRequests.h).
// - Another process of the program keeps its windows' group the same way: the focus moving from
//   one's window to the other's puts the keyboard on the group of the window it comes to, and the
//   user's group is the one both give back.
// - A new keymap may put the Thai group elsewhere ("us,th" becoming "us,de,th"): the windows that
//   chose Thai take it where it now is.
// Moving between the program's own windows (the about box, an error box) changes nothing. The
// focus is followed through the X focus events themselves, at once: Qt tells that its windows lost
// the focus only a tenth of a second later (it waits for a focus event to one of its own windows),
// time in which a user who has switched to a terminal may already type.

#include <memory>

#include "keyboard/SystemThaiGroup.h"

namespace sarovin::x11 {

// The Thai group of the display's keyboard as the program's windows lock it; none off X11
// (Wayland, the tests' offscreen platform), where no program may switch the keyboard, and none
// without the XKB extension.
std::unique_ptr<SystemThaiGroup> WindowThaiGroup();

}  // namespace sarovin::x11
