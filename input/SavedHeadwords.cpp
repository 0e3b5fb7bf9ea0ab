#include "input/SavedHeadwords.h"

#include <algorithm>

namespace sarovin {

void SavedHeadwords::Save(const ThaiText& headword) {
  if (items_.size() < Capacity) {
    items_.push_back(headword);
    return;
  }
  // Each place takes the text of the one below it; the last place takes the new text.
  std::shift_left(items_.begin(), items_.end(), 1);
  items_.back() = headword;
}

}  // namespace sarovin
