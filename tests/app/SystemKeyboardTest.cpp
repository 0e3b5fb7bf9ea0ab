#include <gtest/gtest.h>

#include "app/platform/X11Keyboard.h"
#include "tests/support/LoggedLines.h"

namespace sarovin {
namespace {

// The tests run on the offscreen platform, which has no keyboard a program may switch, as Wayland.
TEST(SystemKeyboard, OffX11ThereIsNoGroupToLockAndTheLogSaysWhy) {
  const LoggedLines log("sarovin.keyboard");
  EXPECT_EQ(x11::WindowThaiGroup(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1) << log.Lines().join(u'\n').toStdString();
  EXPECT_TRUE(log.Lines().front().contains(QStringLiteral("offscreen"))) << log.Lines().front().toStdString();
}

}  // namespace
}  // namespace sarovin
