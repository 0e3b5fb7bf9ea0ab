#pragma once
// The search timer. Qt's own timer restarts its countdown on every setInterval while it runs, even
// with the same value; the search needs a timer that is armed once per burst of changes and
// restarts only when its interval really changes.

#include <QObject>
#include <QTimer>

namespace sarovin {

class SearchTimer : public QObject {
  Q_OBJECT

 public:
  explicit SearchTimer(QObject* parent = nullptr);

  // A disarmed timer starts counting its current interval; an armed one goes on as it was, also
  // when its countdown has already ended.
  void Arm();

  // A new value is stored and, while armed, restarts the countdown with it; the current value
  // changes nothing.
  void SetInterval(int ms);

  // Cancels the countdown; a disarmed timer never ticks.
  void Disarm();

  bool IsArmed() const { return armed_; }
  // A countdown runs: a tick is still to come.
  bool IsCounting() const { return timer_.isActive(); }
  int Interval() const { return interval_; }
  // Milliseconds left of the running countdown: 0 once it has ended while armed, -1 when disarmed.
  int RemainingMs() const;

 signals:
  // The countdown has ended. The timer stays armed, without a new countdown, until Disarm().
  void Tick();

 private:
  void StartCountdown();

  QTimer timer_;
  bool armed_ = false;
  int interval_ = 500;
};

// The delay before a search: typed characters are searched together after a pause, any other
// change of the search text at once.
inline constexpr int TypedChangeDelayMs = 500;
inline constexpr int ProgramChangeDelayMs = 1;

// Schedules a search for a change of the search text: arms the timer if it is disarmed, then gives
// it the typed delay (clearing key_typed) when a typed character caused the change, else the
// program delay. A running countdown therefore goes on when the delay stays the same, and restarts
// when it changes.
void ScheduleSearch(SearchTimer& timer, bool& key_typed);

}  // namespace sarovin
