#pragma once
// What the window tells a screen reader beyond Qt's own accessibility: short messages said without
// moving the focus, single-line boxes read whole, a history that keeps its own name, and no caret
// moves of a box that lacks the focus.

#include <QAccessible>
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

// While it lives, the accessibility bus is not told of the box's caret moves as long as the box
// lacks the focus. The program sets the search text from an on-screen key, a delete button or a pick
// and gives the box the focus right after; Orca takes its events a moment late, meets the caret
// move once the box has the focus, takes the box for the focused object without a word, and then
// says nothing when the box's focus event comes: neither the box nor its new text. A box without
// the focus has no caret to tell of. Only the box's own change may run meanwhile.
class CaretUntoldWithoutFocus {
 public:
  explicit CaretUntoldWithoutFocus(const QWidget& box);
  ~CaretUntoldWithoutFocus();
  CaretUntoldWithoutFocus(const CaretUntoldWithoutFocus&) = delete;
  CaretUntoldWithoutFocus& operator=(const CaretUntoldWithoutFocus&) = delete;
};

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
