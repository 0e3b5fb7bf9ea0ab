#pragma once
// Long texts compared whole: a mismatch tells the sizes and the first place they differ, where
// printing the texts themselves would fill pages.

#include <gtest/gtest.h>

#include <algorithm>

namespace sarovin::fixture {

// For byte strings (code page 874) and QStrings or views alike; used as EXPECT_TRUE(SameText(a, b)).
template <typename Actual, typename Expected>
::testing::AssertionResult SameText(const Actual& actual, const Expected& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const auto differ = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  return ::testing::AssertionFailure() << actual.size() << " characters, not " << expected.size()
                                       << "; the first difference at " << (differ.first - actual.begin());
}

}  // namespace sarovin::fixture
