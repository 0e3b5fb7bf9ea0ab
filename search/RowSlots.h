#pragma once
// The data rows of the result list as slot numbers of the headword table, 0 standing for an empty
// row. The rows are held as a rule, not as a copy, so that a list of two million rows costs
// nothing to make: every slot, the matching slots of a stretch of the sorted view in slot order,
// or a list of its own (the near matches).

#include <cstdint>
#include <memory>
#include <vector>

#include "search/SortedHeadwords.h"

namespace sarovin {

class RowSlots {
 public:
  // No row at all.
  RowSlots() = default;
  static RowSlots Listed(std::vector<uint32_t> numbers);
  // Slots 1 to count.
  static RowSlots FirstSlots(int count);
  // The slots of the range, in slot order.
  static RowSlots InSlotOrder(std::shared_ptr<const SortedHeadwords> view, SortedRange range);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  int operator[](size_t row) const;
  // Every row, for a check.
  std::vector<uint32_t> Materialised() const;

 private:
  enum class Kind { Listed, FirstSlots, InSlotOrder };

  Kind kind_ = Kind::Listed;
  size_t count_ = 0;
  std::vector<uint32_t> listed_;
  std::shared_ptr<const SortedHeadwords> view_;
  SortedRange range_;
};

}  // namespace sarovin
