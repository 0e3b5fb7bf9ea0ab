#pragma once
// Qt's own texts that a user or a screen reader meets in the window, in Thai as Thai desktops say
// them: the items of the boxes' standard context menus, the scroll bars' menus and the message
// boxes' buttons. Qt ships no Thai translation of its own.

class QObject;

namespace sarovin {

// Puts the Thai texts over Qt's English ones for as long as the owner lives; the window calls it
// before it creates its controls.
void UseThaiStandardTexts(QObject* owner);

}  // namespace sarovin
