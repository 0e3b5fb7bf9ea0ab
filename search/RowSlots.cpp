/*
 * Answers which slot a row shows, computing it on request unless the rows came as a list. Each
 * factory sets the kind with the data that kind needs, and operator[] goes by the kind to find the
 * slot. The row must be below size(), which is not checked.
 */
#include "search/RowSlots.h"

#include <utility>

namespace sarovin {

RowSlots RowSlots::Listed(std::vector<uint32_t> numbers) {
  RowSlots listed;
  // Taken before the move, which leaves the vector without its numbers.
  listed.count_ = numbers.size();
  listed.listed_ = std::move(numbers);
  return listed;
}

RowSlots RowSlots::FirstSlots(int count) {
  RowSlots first;
  first.kind_ = Kind::FirstSlots;
  first.count_ = static_cast<size_t>(count);
  return first;
}

RowSlots RowSlots::InSlotOrder(std::shared_ptr<const SortedHeadwords> view, SortedRange range) {
  RowSlots ordered;
  ordered.kind_ = Kind::InSlotOrder;
  ordered.count_ = range.size();
  // Shared ownership keeps the view alive for as long as these rows can be asked for.
  ordered.view_ = std::move(view);
  ordered.range_ = range;
  return ordered;
}

int RowSlots::operator[](size_t row) const {
  switch (kind_) {
    case Kind::Listed:
      return static_cast<int>(listed_[row]);
    case Kind::FirstSlots:
      return static_cast<int>(row + 1);
    case Kind::InSlotOrder:
      return view_->KthSlot(range_, row);
  }
  return 0;
}

std::vector<uint32_t> RowSlots::Materialised() const {
  std::vector<uint32_t> numbers;
  numbers.reserve(count_);
  for (size_t row = 0; row < count_; ++row) numbers.push_back(static_cast<uint32_t>((*this)[row]));
  return numbers;
}

}  // namespace sarovin
