#pragma once
// The headwords the user saved during this run, oldest first. The list holds at most ten; once
// full, each save pushes the oldest out and puts the new one last. Saves are taken as they come:
// an empty text or one already in the list is saved again.

#include <cstddef>
#include <vector>

#include "data/ThaiText.h"

namespace sarovin {

class SavedHeadwords {
 public:
  static constexpr std::size_t Capacity = 10;

  void Save(const ThaiText& headword);

  // The items in the order the drop-down list shows them. After a save the list holds one more
  // item, or, when it was full, every place holds a new text.
  const std::vector<ThaiText>& Items() const { return items_; }

 private:
  std::vector<ThaiText> items_;
};

}  // namespace sarovin
