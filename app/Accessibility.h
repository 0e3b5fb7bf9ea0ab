#pragma once
// What the window tells a screen reader beyond Qt's own accessibility: short messages said without
// moving the focus, single-line boxes read whole, and a history that keeps its own name.

#include <QWidget>

namespace sarovin {

// Gives every single-line box, the saved-headword history and the spoken notice the accessible
// interfaces below; the window calls it before it creates its controls. Qt's own interface of a
// single-line box reports an empty run of text attributes at each character, from which a screen
// reader (Orca) builds the box's line one character short; and Qt names a drop-down list on Linux
// after its chosen item, so the name the window gives it is lost once the user chooses one.
void UseWindowAccessibility();

// A short message for a screen reader, said without moving the focus: Qt 6.4 has no call that asks
// a screen reader to announce something. The notice is a notification inside a status bar, both
// without size and drawing nothing; each message shows the notification afresh with the message as
// its name, and a screen reader speaks a notification as it shows, once, queued after what it is
// saying (a status bar's notification without naming its role).
class SpokenNotice : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  void Say(const QString& message);

  // The notification that carries the message, as the accessibility bus sees it.
  QWidget* Notification() const { return notification_; }

 private:
  QWidget* notification_;
};

}  // namespace sarovin
