// Any search text, of any length, against a fuzzed table. The fast distances must agree with the
// plain table computation wherever the headword is near (0 to 3) and say "not near" elsewhere; the
// list must hold the near slots, nearest first and in slot order within a distance.

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "search/NearMatch.h"

namespace sarovin::fuzz {
namespace {

// The plain table computation, the shorter text as a and the search text as a at equal lengths.
// Lengths more than 3 apart are never near, which keeps the table small for a long text; an empty
// slot holds no headword and is near nothing.
bool PlainlyNear(std::string_view text, std::string_view headword, uint8_t& distance) {
  const size_t difference = text.size() > headword.size() ? text.size() - headword.size() : headword.size() - text.size();
  if (headword.empty() || difference > MaxNearDistance) return false;
  distance = text.size() <= headword.size() ? NearMatchDistance(text, headword) : NearMatchDistance(headword, text);
  return distance <= MaxNearDistance;
}

std::vector<uint16_t> PlainList(const NearDistances& distances) {
  std::vector<uint16_t> rows;
  for (size_t i = 0; i < distances.size(); ++i) {
    if (distances[i] <= MaxNearDistance) rows.push_back(static_cast<uint16_t>(i + 1));
  }
  std::stable_sort(rows.begin(), rows.end(), [&](uint16_t x, uint16_t y) { return distances[x - 1] < distances[y - 1]; });
  return rows.empty() ? std::vector<uint16_t>{0} : rows;
}

}  // namespace

void CheckSearch(const SearchInput& input) {
  const std::string_view text = input.text;
  NearDistances distances{};
  ComputeNearDistances(*input.headwords, text, distances);
  for (int k = 1; k <= HeadwordSlotCount; ++k) {
    uint8_t plain = 0;
    const uint8_t fast = distances[static_cast<size_t>(k - 1)];
    if (PlainlyNear(text, input.headwords->Slot(k), plain)) {
      Require(fast == plain, "a near headword has its exact distance");
    } else {
      Require(fast > MaxNearDistance, "a headword that is not near is not listed");
    }
  }
  Require(ListNearMatches(distances).rows == PlainList(distances), "near slots, nearest first, in slot order");
  Require(NearMatchDistance("", text) == std::min<size_t>(text.size(), 255), "from nothing, the length, capped at 255");
}

}  // namespace sarovin::fuzz
