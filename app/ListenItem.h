#pragma once
// Hearing the headword from the window: the key that says the shown headword wherever the focus is
// in the window, and the item "ฟังเสียง" that the window adds to the entry boxes' context menus.

#include <QKeySequence>

#include "data/ThaiText.h"

class QMenu;

namespace sarovin {

class DesktopSpeech;

// F5: none of the window's own keys (typed characters, Ctrl with a letter, Enter, the arrow and
// page keys, Tab, the grave key, Alt for the menu), none of GNOME's or KDE's (which take
// F-keys only with Alt, Ctrl or Super), and none of the screen reader Orca's (which takes F-keys
// only with its own modifier). A learner knows it from flash-card programs, where it plays a
// card's sound again.
QKeySequence ListenKey();

// Adds the item first in the menu, for the text it would say, and asks the service to get ready.
// The item follows what the service can do while the menu is open; choosing it says the text.
// With `shows_key` the item shows ListenKey, which says the same text.
void AddListenItem(QMenu& menu, DesktopSpeech& speech, const ThaiText& text, bool shows_key);

}  // namespace sarovin
