#include "data/FirstRecordTable.h"

#include <algorithm>
#include <numeric>

namespace sarovin {
namespace {

constexpr SchemaObject kHeadwordTable[] = {
    {"table", "tlex", "tlex", "CREATE TABLE tlex(keltext TEXT, meaning TEXT)"},
    {"index", "tlex_keltext", "tlex", "CREATE INDEX tlex_keltext ON tlex(keltext)"},
};

// Any change of the rows, their order included (an UPDATE may set a rowid), leaves the table
// empty; a store then finds no key and looks the rows up directly.
constexpr SchemaObject kFirstRecordTable[] = {
    {"table", "tlex_first", "tlex_first",
     "CREATE TABLE tlex_first(prefix TEXT PRIMARY KEY, row INTEGER NOT NULL) WITHOUT ROWID"},
    {"trigger", "tlex_first_stale_on_insert", "tlex",
     "CREATE TRIGGER tlex_first_stale_on_insert AFTER INSERT ON tlex BEGIN DELETE FROM tlex_first; END"},
    {"trigger", "tlex_first_stale_on_update", "tlex",
     "CREATE TRIGGER tlex_first_stale_on_update AFTER UPDATE ON tlex BEGIN DELETE FROM tlex_first; END"},
    {"trigger", "tlex_first_stale_on_delete", "tlex",
     "CREATE TRIGGER tlex_first_stale_on_delete AFTER DELETE ON tlex BEGIN DELETE FROM tlex_first; END"},
    {"trigger", "tlex_first_forged_on_insert", "tlex_first",
     "CREATE TRIGGER tlex_first_forged_on_insert AFTER INSERT ON tlex_first BEGIN DELETE FROM tlex_first; END"},
    {"trigger", "tlex_first_forged_on_update", "tlex_first",
     "CREATE TRIGGER tlex_first_forged_on_update AFTER UPDATE ON tlex_first BEGIN DELETE FROM tlex_first; END"},
};

std::uint8_t CommonPrefixLength(std::string_view a, std::string_view b) {
  const auto [end_a, end_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return static_cast<std::uint8_t>(std::min<size_t>(end_a - a.begin(), 255));
}

// A row on the stack of one pass and the shortest common prefix of the rows in sorted order
// from it to the row the pass stands at.
struct Earlier {
  std::uint32_t row;
  std::uint8_t common;
};

// One pass over the rows in sorted order, forward or backward: for each row, the nearest row on
// that side with a lower number, found with a stack of rows of rising number. Its common prefix
// with the row is the longest of any earlier row on that side, since the common prefix of two
// sorted texts is the shortest of those between neighbours from one to the other.
void LongestEarlierPrefix(const std::vector<std::uint32_t>& sorted, const std::vector<std::uint8_t>& neighbours,
                          bool backward, std::vector<std::uint8_t>& longest) {
  const auto count = static_cast<std::uint32_t>(sorted.size());
  std::vector<Earlier> stack;
  for (std::uint32_t step = 0; step < count; ++step) {
    const std::uint32_t at = backward ? count - 1 - step : step;
    const std::uint32_t row = sorted[at];
    // The common prefix with the place passed just before.
    if (!stack.empty()) stack.back().common = neighbours[backward ? at + 1 : at];
    while (!stack.empty() && stack.back().row > row) {
      const std::uint8_t passed = stack.back().common;
      stack.pop_back();
      if (!stack.empty()) stack.back().common = std::min(stack.back().common, passed);
    }
    if (!stack.empty()) longest[row] = std::max(longest[row], stack.back().common);
    stack.push_back({row, 0});
  }
}

}  // namespace

std::span<const SchemaObject> HeadwordTableSchema() { return kHeadwordTable; }

std::span<const SchemaObject> FirstRecordTableSchema() { return kFirstRecordTable; }

std::vector<std::uint8_t> FirstRecordKeyLengths(const std::vector<std::string_view>& headwords) {
  const auto count = static_cast<std::uint32_t>(headwords.size());
  std::vector<std::uint32_t> sorted(count);
  std::iota(sorted.begin(), sorted.end(), 0U);
  std::sort(sorted.begin(), sorted.end(), [&headwords](std::uint32_t a, std::uint32_t b) {
    const int order = headwords[a].compare(headwords[b]);
    return order != 0 ? order < 0 : a < b;
  });
  // neighbours[i]: the common prefix of the rows at sorted places i - 1 and i.
  std::vector<std::uint8_t> neighbours(count, 0);
  for (std::uint32_t i = 1; i < count; ++i) {
    neighbours[i] = CommonPrefixLength(headwords[sorted[i - 1]], headwords[sorted[i]]);
  }
  std::vector<std::uint8_t> longest(count, 0);
  LongestEarlierPrefix(sorted, neighbours, false, longest);
  LongestEarlierPrefix(sorted, neighbours, true, longest);

  std::vector<std::uint8_t> lengths(count, 0);
  for (std::uint32_t row = 0; row < count; ++row) {
    if (longest[row] < headwords[row].size()) lengths[row] = static_cast<std::uint8_t>(longest[row] + 1);
  }
  return lengths;
}

}  // namespace sarovin
