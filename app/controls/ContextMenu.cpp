/*
 * Shows the menu without waiting, so its deletion is tied to its closing.
 */
#include "app/controls/ContextMenu.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace sarovin {

void PopUpContextMenu(QMenu* menu, const QContextMenuEvent& event) {
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event.globalPos());
}

}  // namespace sarovin
