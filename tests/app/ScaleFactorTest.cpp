#include "app/ScaleFactor.h"

#include <gtest/gtest.h>

#include <string_view>

namespace sarovin {
namespace {

// Qt shows no window at a scale of 0 or below, and ignores one it cannot read: the start refuses
// each, and lets every scale Qt draws at through.
TEST(ScaleFactor, OnlyAFiniteNumberAboveZeroIsAScaleQtCanDrawAt) {
  for (const std::string_view usable : {"1", "1.5", "0.5", " 2 ", "2e0", "", "  "}) {
    EXPECT_TRUE(UsableScaleFactor(usable)) << '"' << usable << '"';
  }
  for (const std::string_view unusable : {"0", "0.0", "-1", "-0.5", "abc", "1,5", "2x", "inf", "nan", "1e999"}) {
    EXPECT_FALSE(UsableScaleFactor(unusable)) << '"' << unusable << '"';
  }
}

}  // namespace
}  // namespace sarovin
