#pragma once
// Small headword tables for the search tests, and the searches run both ways: by a scan of every
// slot and through the sorted view, which must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "data/HeadwordIndex.h"
#include "search/NearMatch.h"
#include "search/PrefixRefresh.h"
#include "search/SortedHeadwords.h"

namespace sarovin::fixture {

struct SlotText {
  int slot;
  std::string text;
};

// A table with the given slots filled and every other slot empty.
inline std::shared_ptr<HeadwordTable> TableWith(std::vector<SlotText> filled) {
  std::sort(filled.begin(), filled.end(), [](const SlotText& x, const SlotText& y) { return x.slot < y.slot; });
  auto table = std::make_shared<HeadwordTable>();
  for (const SlotText& slot : filled) {
    while (table->FilledCount() < slot.slot - 1) table->AppendSlot({});
    table->AppendSlot(slot.text);
  }
  return table;
}

// A table whose slots 1, 2, ... hold the headwords in order.
inline std::shared_ptr<HeadwordTable> TableOf(const std::vector<std::string>& headwords) {
  auto table = std::make_shared<HeadwordTable>();
  for (const std::string& headword : headwords) table->AppendSlot(headword);
  return table;
}

inline std::shared_ptr<const SortedHeadwords> SortedViewOf(const std::shared_ptr<const HeadwordTable>& table) {
  const std::atomic<bool> never_stop{false};
  return SortedHeadwords::Build(table, never_stop);
}

// The refresh by the scan, checked against the refresh through the sorted view.
inline PrefixRefresh Refresh(const std::shared_ptr<const HeadwordTable>& table, std::string_view text) {
  PrefixRefresh scanned = RefreshListAndKeysFor(*table, nullptr, text);
  const PrefixRefresh viewed = RefreshListAndKeysFor(*table, SortedViewOf(table), text);
  EXPECT_EQ(viewed.list.header, scanned.list.header);
  EXPECT_EQ(viewed.list.rows.Materialised(), scanned.list.rows.Materialised());
  EXPECT_EQ(viewed.keys, scanned.keys);
  return scanned;
}

// The near distances by the scan, checked against those through the sorted view.
inline NearDistances NearDistancesOf(const std::shared_ptr<const HeadwordTable>& table, std::string_view text) {
  NearDistances scanned;
  ComputeNearDistances(*table, nullptr, text, scanned);
  NearDistances viewed;
  ComputeNearDistances(*table, SortedViewOf(table), text, viewed);
  EXPECT_EQ(ListNearMatches(viewed).rows.Materialised(), ListNearMatches(scanned).rows.Materialised());
  return scanned;
}

}  // namespace sarovin::fixture
