/*
 * Wraps a single-shot QTimer in an armed flag that outlasts the countdown. After a tick, a change
 * with the same delay starts nothing until Disarm() clears the flag.
 */
#include "search/SearchTimer.h"

namespace sarovin {

SearchTimer::SearchTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SearchTimer::Tick);
}

void SearchTimer::Arm() {
  if (armed_) return;
  armed_ = true;
  StartCountdown();
}

void SearchTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (armed_) StartCountdown();
}

void SearchTimer::Disarm() {
  armed_ = false;
  timer_.stop();
}

int SearchTimer::RemainingMs() const {
  if (!armed_) return -1;
  return timer_.isActive() ? timer_.remainingTime() : 0;
}

// QTimer::start restarts a running countdown.
void SearchTimer::StartCountdown() { timer_.start(interval_); }

void ScheduleSearch(SearchTimer& timer, bool& key_typed) {
  // With 500 ms left over from typing, a program change starts 500 here and restarts at 1 below.
  timer.Arm();
  if (key_typed) {
    timer.SetInterval(TypedChangeDelayMs);
    key_typed = false;
  } else {
    timer.SetInterval(ProgramChangeDelayMs);
  }
}

}  // namespace sarovin
