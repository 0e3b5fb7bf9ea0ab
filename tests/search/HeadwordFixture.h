#pragma once
// Small headword tables for the search tests.

#include <memory>
#include <string>
#include <vector>

#include "data/HeadwordIndex.h"

namespace sarovin::fixture {

struct SlotText {
  int slot;
  std::string text;
};

// A table with the given slots filled and every other slot empty. On the heap: a table is 174 KB.
inline std::unique_ptr<HeadwordTable> TableWith(const std::vector<SlotText>& filled) {
  auto table = std::make_unique<HeadwordTable>();
  for (const SlotText& slot : filled) table->SetSlot(slot.slot, slot.text);
  return table;
}

// A table whose slots 1, 2, ... hold the headwords in order.
inline std::unique_ptr<HeadwordTable> TableOf(const std::vector<std::string>& headwords) {
  auto table = std::make_unique<HeadwordTable>();
  for (size_t i = 0; i < headwords.size(); ++i) table->SetSlot(static_cast<int>(i + 1), headwords[i]);
  return table;
}

}  // namespace sarovin::fixture
