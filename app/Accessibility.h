#pragma once
// What the window tells a screen reader beyond Qt's own accessibility: short messages said without
// moving the focus, single-line boxes read whole, and a history that keeps its own name.

#include <QWidget>
#include <vector>

namespace sarovin {

// Gives every single-line box, the saved-headword history and the spoken notice the accessible
// interfaces below, and keeps Alt working for the menu bar under a screen reader; the window calls
// it before it creates its controls. Qt's own interface of a single-line box reports an empty run of
// text attributes at each character, from which a screen reader (Orca) builds the box's line one
// character short; and Qt names a drop-down list on Linux after its chosen item, so the name the
// window gives it is lost once the user chooses one.
void UseWindowAccessibility();

// A short message for a screen reader, said without moving the focus: Qt 6.4 has no call that asks
// a screen reader to announce something. The notice is a status bar of notifications, all without
// size and drawing nothing; each message shows a notification afresh with the message as its name,
// and a screen reader speaks a notification as it shows, once, queued after what it is saying (a
// status bar's notification without naming its role). A screen reader that falls behind skips an
// object's showing when a later showing of the same object waits, so the messages take turns among
// several notifications.
class SpokenNotice : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenNotice(QWidget* parent);

  void Say(const QString& message);

  // The notifications that carry the messages, as the accessibility bus sees them.
  const std::vector<QWidget*>& Notifications() const { return notifications_; }

 private:
  std::vector<QWidget*> notifications_;
  size_t next_ = 0;
};

}  // namespace sarovin
