#pragma once
// The entry boxes' context menus: Qt's standard menu of the box, to which the window adds its own
// items when the box tells that the menu is opening.

class QContextMenuEvent;
class QMenu;

namespace sarovin {

// Pops the menu up where the event asks, to be deleted once it closes, as Qt's boxes pop up theirs.
void PopUpContextMenu(QMenu* menu, const QContextMenuEvent& event);

}  // namespace sarovin
