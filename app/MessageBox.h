#pragma once
// The program's message boxes: the about box and the error box.

#include <QMessageBox>

namespace sarovin {

// Shows a modal box captioned with the application title, with one OK button that Enter and Escape
// press too, transient for the window it belongs to, and centred on the screen with its frame where
// the platform lets a program place its windows; returns when it is closed.
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

}  // namespace sarovin
