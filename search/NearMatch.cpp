#include "search/NearMatch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace sarovin {
namespace {

// The distance is at least the difference of the lengths, so a pair further apart than this is
// never near, and a search text longer than this limit has no near headword at all. Within it the
// text fits one 64-bit word of the bit-parallel computation below.
constexpr size_t kLongestNearText = MaxHeadwordLength + MaxNearDistance;
static_assert(kLongestNearText <= 64);

constexpr uint8_t kNotNear = MaxNearDistance + 1;

// Column differences of one table row (or row differences of one column) along the search text:
// bit i of `plus` set means +1 at position i+1, bit i of `minus` set means -1, neither means 0.
struct DeltaVector {
  uint64_t plus;
  uint64_t minus;
};

// One step of Myers' bit-parallel edit distance, in Hyyrö's formulation: moves the vector of
// differences along the search text one byte of the headword further. `matches` has bit i set where
// byte i of the search text equals that headword byte; `start_delta` is the difference at the
// first position of the search text (1 when the border column counts up, 0 when it is all zeros).
// Returns the difference at the last position of the search text: -1, 0 or +1.
int Advance(DeltaVector& vector, uint64_t matches, uint64_t start_delta, uint64_t last_bit) {
  const uint64_t diagonal_zero = (((matches & vector.plus) + vector.plus) ^ vector.plus) | matches | vector.minus;
  const uint64_t across_plus = vector.minus | ~(diagonal_zero | vector.plus);
  const uint64_t across_minus = vector.plus & diagonal_zero;
  const int last_delta = (across_plus & last_bit) ? 1 : (across_minus & last_bit) ? -1 : 0;
  const uint64_t shifted_plus = (across_plus << 1) | start_delta;
  vector.minus = shifted_plus & diagonal_zero;
  vector.plus = (across_minus << 1) | ~(shifted_plus | diagonal_zero);
  return last_delta;
}

// Bit i of entry c set where byte i of the text is c.
using MatchMasks = std::array<uint64_t, 256>;

MatchMasks MatchMasksOf(std::string_view text) {
  MatchMasks masks{};
  for (size_t i = 0; i < text.size(); ++i) masks[static_cast<unsigned char>(text[i])] |= uint64_t{1} << i;
  return masks;
}

// The table walks the headword's bytes; the search text, of 1 to kLongestNearText bytes, lies along
// the bit vector. When the text is b (the headword is shorter) the table's columns advance: the
// vector starts as column 0 (all +1) and the border row 0 adds nothing. When the text is a, the
// rows advance, transposed: the vector starts as row 0 (all 0) and the border column adds 1 a row.
int DistanceAlongText(const MatchMasks& masks, size_t text_length, std::string_view headword) {
  const bool text_is_b = headword.size() < text_length;
  const uint64_t last_bit = uint64_t{1} << (text_length - 1);
  DeltaVector vector = text_is_b ? DeltaVector{~uint64_t{0}, 0} : DeltaVector{0, 0};
  const uint64_t start_delta = text_is_b ? 0 : 1;
  int distance = text_is_b ? static_cast<int>(text_length) : 0;
  for (char byte : headword) distance += Advance(vector, masks[static_cast<unsigned char>(byte)], start_delta, last_bit);
  return distance;
}

size_t LengthDifference(size_t x, size_t y) { return x > y ? x - y : y - x; }

// An empty slot holds no headword, so nothing is near it. A headword whose length differs from the
// text's by more than the limit is never near; with an empty text as a, only column 0 remains and
// the distance is the headword's length.
uint8_t SlotDistance(const MatchMasks& masks, std::string_view text, std::string_view headword) {
  if (headword.empty() || LengthDifference(headword.size(), text.size()) > MaxNearDistance) return kNotNear;
  if (text.empty()) return static_cast<uint8_t>(headword.size());
  return static_cast<uint8_t>(DistanceAlongText(masks, text.size(), headword));
}


// What the walk over the sorted view keeps for each depth of the headword it is at: the
// computation with the text as b (for a headword shorter than the text) and with the text as a
// (for one at least as long), each with the distance so far.
struct PathStep {
  DeltaVector text_as_b;
  int distance_as_b;
  DeltaVector text_as_a;
  int distance_as_a;
};

PathStep Step(PathStep step, char byte, const MatchMasks& masks, uint64_t last_bit) {
  const uint64_t matches = masks[static_cast<unsigned char>(byte)];
  step.distance_as_b += Advance(step.text_as_b, matches, 0, last_bit);
  step.distance_as_a += Advance(step.text_as_a, matches, 1, last_bit);
  return step;
}

// Whether no headword that begins with the bytes walked to this depth can be near. The distance
// along one text changes by at most 1 a byte of the headword, so it can fall by at most the bytes
// the longest such headword still has; a headword as b is shorter than the text.
bool Hopeless(const PathStep& step, size_t depth, size_t text_length) {
  const auto cannot_fall_to_near = [](int distance, size_t bytes_left) {
    return distance - static_cast<int>(bytes_left) > MaxNearDistance;
  };
  const bool as_b_hopeless = depth >= text_length || cannot_fall_to_near(step.distance_as_b, text_length - 1 - depth);
  return as_b_hopeless && cannot_fall_to_near(step.distance_as_a, text_length + MaxNearDistance - depth);
}

// The view in text order is a walk down the tree of the headwords' beginnings: each headword
// takes the steps of the one before it as far as they share their first bytes and adds its own.
void DistancesThroughSortedView(const SortedHeadwords& view, std::string_view text, const MatchMasks& masks,
                                NearDistances& out) {
  const size_t length = text.size();
  const size_t shortest = length > MaxNearDistance ? length - MaxNearDistance : 1;
  const size_t longest = length + MaxNearDistance;
  const uint64_t last_bit = uint64_t{1} << (length - 1);
  std::array<PathStep, kLongestNearText + MaxNearDistance + 1> path;
  path[0] = {{~uint64_t{0}, 0}, static_cast<int>(length), {0, 0}, 0};
  size_t walked = 0;  // the depth to which path holds the current headword's steps
  size_t position = 0;
  while (position < view.size()) {
    walked = std::min<size_t>(walked, view.SharedWithPrevious(position));
    const size_t headword_length = view.LengthAt(position);
    ++position;
    if (headword_length < shortest || headword_length > longest) continue;
    const std::string_view headword = view.TextAt(position - 1);
    bool hopeless = false;
    while (walked < headword.size() && !hopeless) {
      path[walked + 1] = Step(path[walked], headword[walked], masks, last_bit);
      ++walked;
      hopeless = Hopeless(path[walked], walked, length);
    }
    if (hopeless) {
      while (position < view.size() && view.SharedWithPrevious(position) >= walked) ++position;
      continue;
    }
    const PathStep& last = path[headword.size()];
    const int distance = headword.size() < length ? last.distance_as_b : last.distance_as_a;
    if (distance <= MaxNearDistance) out[static_cast<size_t>(view.SlotAt(position - 1) - 1)] = static_cast<uint8_t>(distance);
  }
}

}  // namespace

uint8_t NearMatchDistance(std::string_view a, std::string_view b) {
  // One row of the table at a time, overwritten in place; `upper_left` keeps the cell of the
  // previous row that the overwriting has just replaced.
  std::vector<size_t> row(a.size() + 1, 0);
  for (size_t i = 1; i <= b.size(); ++i) {
    size_t upper_left = row[0];
    row[0] = i;
    for (size_t j = 1; j <= a.size(); ++j) {
      const size_t upper = row[j];
      row[j] = a[j - 1] == b[i - 1] ? upper_left : 1 + std::min({upper, row[j - 1], upper_left});
      upper_left = upper;
    }
  }
  return static_cast<uint8_t>(std::min<size_t>(row[a.size()], 255));
}

void ComputeNearDistances(const HeadwordTable& headwords, const std::shared_ptr<const SortedHeadwords>& view,
                          std::string_view text, NearDistances& out) {
  out.assign(static_cast<size_t>(headwords.SlotCount()), kNotNear);
  if (text.size() > kLongestNearText) return;
  const MatchMasks masks = MatchMasksOf(text);
  if (view && !text.empty()) {
    DistancesThroughSortedView(*view, text, masks, out);
    return;
  }
  for (int k = 1; k <= headwords.FilledCount(); ++k) out[static_cast<size_t>(k - 1)] = SlotDistance(masks, text, headwords.Slot(k));
}

ListRows ListNearMatches(const NearDistances& distances) {
  static const ThaiText kFoundBefore = ThaiFromUtf8("พบคำศัพท์ที่ใกล้เคียงจำนวน ");
  static const ThaiText kNothingNear = ThaiFromUtf8("ไม่พบคำศัพท์ที่ใกล้เคียง");
  std::array<std::vector<uint32_t>, MaxNearDistance + 1> by_distance;
  for (size_t i = 0; i < distances.size(); ++i) {
    if (distances[i] <= MaxNearDistance) by_distance[distances[i]].push_back(static_cast<uint32_t>(i + 1));
  }
  std::vector<uint32_t> rows;
  for (const std::vector<uint32_t>& group : by_distance) rows.insert(rows.end(), group.begin(), group.end());
  return CountedList(RowSlots::Listed(std::move(rows)), kFoundBefore, kNothingNear);
}

}  // namespace sarovin
