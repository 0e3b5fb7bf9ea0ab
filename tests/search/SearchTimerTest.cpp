#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "search/SearchTimer.h"

namespace sarovin {
namespace {

TEST(SearchTimer, StartsDisarmedWithInterval500) {
  SearchTimer timer;
  EXPECT_FALSE(timer.IsArmed());
  EXPECT_EQ(timer.Interval(), 500);
  EXPECT_EQ(timer.RemainingMs(), -1);
}

TEST(SearchTimer, ADisarmedTimerOnlyStoresANewInterval) {
  SearchTimer timer;
  timer.SetInterval(1);
  EXPECT_FALSE(timer.IsArmed());
  EXPECT_EQ(timer.Interval(), 1);
  EXPECT_EQ(timer.RemainingMs(), -1);
}

enum class Countdown { Fresh, GoesOn };

struct ChangeCase {
  const char* name;
  bool armed;
  int interval;
  bool typed;
  int interval_after;
  Countdown countdown;
};

// A search-text change, by the timer's state before it. Armed timers have been counting for a
// while when the change arrives, so a countdown that goes on has visibly less time left than a
// fresh one.
TEST(ScheduleSearch, ChangesTheTimerByItsStateAndTheKindOfChange) {
  const std::vector<ChangeCase> cases = {
      {"disarmed 500, typed", false, 500, true, 500, Countdown::Fresh},
      {"disarmed 1, typed", false, 1, true, 500, Countdown::Fresh},
      {"armed 500, typed", true, 500, true, 500, Countdown::GoesOn},
      {"armed 1, typed", true, 1, true, 500, Countdown::Fresh},
      {"disarmed 500, not typed", false, 500, false, 1, Countdown::Fresh},
      {"disarmed 1, not typed", false, 1, false, 1, Countdown::Fresh},
      {"armed 500, not typed", true, 500, false, 1, Countdown::Fresh},
      {"armed 1, not typed", true, 1, false, 1, Countdown::GoesOn},
  };
  constexpr int kCountingMs = 60;
  constexpr int kSlackMs = 30;

  // One wait for all rows: every timer is set up first. No event is processed meanwhile, so no
  // countdown is delivered.
  std::vector<std::unique_ptr<SearchTimer>> timers;
  for (const ChangeCase& c : cases) {
    auto timer = std::make_unique<SearchTimer>();
    timer->SetInterval(c.interval);
    if (c.armed) timer->Arm();
    timers.push_back(std::move(timer));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kCountingMs));

  for (size_t i = 0; i < cases.size(); ++i) {
    const ChangeCase& c = cases[i];
    SearchTimer& timer = *timers[i];
    SCOPED_TRACE(c.name);
    bool key_typed = c.typed;
    ScheduleSearch(timer, key_typed);
    const int remaining = timer.RemainingMs();
    EXPECT_FALSE(key_typed);
    EXPECT_TRUE(timer.IsArmed());
    EXPECT_EQ(timer.Interval(), c.interval_after);
    if (c.countdown == Countdown::Fresh) {
      EXPECT_LE(remaining, c.interval_after);
      EXPECT_GE(remaining, c.interval_after - kSlackMs);
    } else {
      EXPECT_LE(remaining, std::max(0, c.interval - kCountingMs));
    }
  }
}

TEST(SearchTimer, OneArmingGivesOneTick) {
  SearchTimer timer;
  QSignalSpy ticks(&timer, &SearchTimer::Tick);
  timer.SetInterval(1);
  timer.Arm();
  EXPECT_EQ(ticks.count(), 0);  // only the event loop delivers it
  ASSERT_TRUE(ticks.wait(1000));

  // Still armed after the tick, without a new countdown: arming again changes nothing.
  timer.Arm();
  QTest::qWait(20);
  EXPECT_EQ(ticks.count(), 1);
  EXPECT_TRUE(timer.IsArmed());
  EXPECT_EQ(timer.RemainingMs(), 0);

  // Disarmed, it can be armed afresh.
  timer.Disarm();
  timer.Arm();
  ASSERT_TRUE(ticks.wait(1000));
  EXPECT_EQ(ticks.count(), 2);
}

TEST(SearchTimer, ADisarmedTimerNeverTicks) {
  SearchTimer timer;
  QSignalSpy ticks(&timer, &SearchTimer::Tick);
  timer.SetInterval(1);
  timer.Arm();
  timer.Disarm();
  timer.SetInterval(2);  // only stored
  QTest::qWait(20);
  EXPECT_EQ(ticks.count(), 0);
  EXPECT_FALSE(timer.IsArmed());
}

}  // namespace
}  // namespace sarovin
