/*
 * Builds a menu item that speaks a fixed text and keeps its state in step with the speech service.
 * One lambda sets the enabled state and tooltip, at once and again on each ReadinessChanged.
 */
#include "app/ListenItem.h"

#include <QAction>
#include <QMenu>

#include "app/DesktopSpeech.h"
#include "app/ErrorBox.h"
#include "input/Listening.h"

namespace sarovin {

QKeySequence ListenKey() { return QKeySequence(Qt::Key_F5); }

void AddListenItem(QMenu& menu, DesktopSpeech& speech, const ThaiText& text, bool shows_key) {
  auto* item = new QAction(QString::fromUtf8("ฟังเสียง"), &menu);
  if (shows_key) {
    // Shown in the item, taken by the window: here it acts only while the menu has the keyboard.
    item->setShortcut(ListenKey());
    item->setShortcutContext(Qt::WidgetShortcut);
    item->setShortcutVisibleInContextMenu(true);
  }
  const auto follow_service = [item, &speech, text] {
    const ListenItem state = ListenItemFor(speech.Readiness(), text);
    item->setEnabled(state.enabled);
    item->setToolTip(QString::fromUtf8(state.tooltip));
  };
  follow_service();
  // With the item as context object, the connection ends when the item is destroyed.
  QObject::connect(&speech, &DesktopSpeech::ReadinessChanged, item, follow_service);
  QObject::connect(item, &QAction::triggered, item, [&speech, text] { Guarded([&] { speech.Say(text); }); });
  // Null when the menu is empty; inserting before null appends.
  QAction* first = menu.actions().value(0);
  menu.insertAction(first, item);
  menu.insertSeparator(first);
  menu.setToolTipsVisible(true);
  // Called last, so that a readiness change it raises already reaches the item.
  speech.Prepare();
}

}  // namespace sarovin
