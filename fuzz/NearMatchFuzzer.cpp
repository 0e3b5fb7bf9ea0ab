// Any search text, of any length, against a fuzzed table. The fast distances, by the scan and
// through the sorted view alike, must agree with the plain table computation wherever the headword is near (0 to 3) and say "not near" elsewhere; the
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

std::vector<uint32_t> PlainList(const NearDistances& distances) {
  std::vector<uint32_t> rows;
  for (size_t i = 0; i < distances.size(); ++i) {
    if (distances[i] <= MaxNearDistance) rows.push_back(static_cast<uint32_t>(i + 1));
  }
  std::stable_sort(rows.begin(), rows.end(), [&](uint32_t x, uint32_t y) { return distances[x - 1] < distances[y - 1]; });
  return rows.empty() ? std::vector<uint32_t>{0} : rows;
}

}  // namespace

void CheckSearch(const SearchInput& input) {
  const std::string_view text = input.text;
  const std::atomic<bool> never_stop{false};
  const std::shared_ptr<const SortedHeadwords> view = SortedHeadwords::Build(input.headwords, never_stop);
  for (const auto& through : {std::shared_ptr<const SortedHeadwords>(), view}) {
    NearDistances distances;
    ComputeNearDistances(*input.headwords, through, text, distances);
    Require(distances.size() == static_cast<size_t>(input.headwords->SlotCount()), "a distance for every slot");
    for (int k = 1; k <= input.headwords->SlotCount(); ++k) {
      uint8_t plain = 0;
      const uint8_t fast = distances[static_cast<size_t>(k - 1)];
      if (PlainlyNear(text, input.headwords->Slot(k), plain)) {
        Require(fast == plain, "a near headword has its exact distance");
      } else {
        Require(fast > MaxNearDistance, "a headword that is not near is not listed");
      }
    }
    Require(ListNearMatches(distances).rows.Materialised() == PlainList(distances), "near slots, nearest first, in slot order");
  }
  Require(NearMatchDistance("", text) == std::min<size_t>(text.size(), 255), "from nothing, the length, capped at 255");
}

}  // namespace sarovin::fuzz
