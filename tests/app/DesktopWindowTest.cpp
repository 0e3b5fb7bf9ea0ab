// The platform rules that keep a window at its fixed size yet maximisable.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "app/platform/WaylandWindow.h"
#include "app/platform/X11Window.h"

namespace sarovin {
namespace {

struct HintCase {
  const char* what;
  QSize fixed;
  QSize largest;  // the work area less the frame
  QSize work_area;
};

// The sizes a window manager may give a window by its hints in one dimension: base + n * step,
// from the minimum to the maximum.
std::vector<int> ReachableSizes(int minimum, int base, int step, int maximum) {
  std::vector<int> sizes;
  for (int size = base; size <= maximum; size += step) {
    if (size >= minimum) sizes.push_back(size);
  }
  return sizes;
}

// A drag or a keyboard resize reaches the window's own size, or the largest that fits the work
// area with the frame; nothing past the work area, and no size in between.
TEST(X11SizeHints, ReachOnlyTheWindowsOwnSizeAndTheLargestThatFits) {
  const HintCase cases[] = {
      {"a screen with room", {707, 525}, {1024, 727}, {1024, 768}},
      {"a frame with borders", {707, 525}, {1014, 734}, {1024, 768}},
      {"a large screen", {707, 525}, {2560, 1400}, {2560, 1440}},
      {"no room below", {707, 525}, {1024, 500}, {1024, 540}},
      {"no room at all", {707, 525}, {640, 440}, {640, 480}},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.what);
    const x11::SizeHints hints = x11::FixedMaximisableHints(c.fixed, c.largest, c.work_area);
    EXPECT_EQ(hints.minimum, c.fixed);
    const auto expect_dimension = [](int fixed, int largest, int area, int minimum, int base, int step, int maximum) {
      const std::vector<int> reachable = ReachableSizes(minimum, base, step, maximum);
      if (largest > fixed) {
        EXPECT_EQ(reachable, (std::vector<int>{fixed, largest}));
        // A maximised window's frame may be thinner: the maximum lets it fill the work area.
        EXPECT_EQ(maximum, area);
      } else {
        EXPECT_EQ(reachable, std::vector<int>{fixed});
      }
    };
    expect_dimension(c.fixed.width(), c.largest.width(), c.work_area.width(), hints.minimum.width(), hints.base.width(),
                     hints.increment.width(), hints.maximum.width());
    expect_dimension(c.fixed.height(), c.largest.height(), c.work_area.height(), hints.minimum.height(),
                     hints.base.height(), hints.increment.height(), hints.maximum.height());
  }
}

// Natively on Wayland the compositor suggests a size at every configure; the window answers any
// suggestion with its own size unless it is maximised.
TEST(WaylandSize, TheWindowKeepsItsSizeUnlessMaximised) {
  QWidget window;
  const QSize fixed(707, 525);
  window.setMinimumSize(fixed);
  wayland::KeepFixedButMaximisable(window, fixed);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.size(), fixed);

  window.resize(900, 700);  // a drag or a keyboard resize
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == fixed; }));

  window.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized() && window.width() > fixed.width(); }));
  QTest::qWait(20);
  EXPECT_GT(window.width(), fixed.width()) << "a maximised window fills what it is given";

  window.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized() && window.size() == fixed; }));
}

}  // namespace
}  // namespace sarovin
