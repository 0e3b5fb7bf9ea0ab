// Any search text, of any length, against a fuzzed table. The refresh, by the scan and through the
// sorted view alike, must list exactly the slots that begin with the text, in slot order, enable
// exactly the keys of the bytes that follow it, and count the rows in the header.

#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "search/PrefixRefresh.h"
#include "tests/support/StartKeyNumbers.h"

namespace sarovin::fuzz {
namespace {

struct PlainRows {
  std::vector<uint32_t> rows;
  NextKeyFlags keys{};
};

PlainRows PlainRefresh(const HeadwordTable& headwords, std::string_view text) {
  PlainRows refresh{};
  for (int k = 1; k <= headwords.SlotCount(); ++k) {
    const std::string_view headword = headwords.Slot(k);
    if (!text.empty() && !headword.starts_with(text)) continue;
    refresh.rows.push_back(static_cast<uint32_t>(k));
    if (text.empty() || headword.size() == text.size()) continue;
    if (const int key = KeyNumberForByte(static_cast<unsigned char>(headword[text.size()]))) {
      refresh.keys[static_cast<size_t>(key - 1)] = true;
    }
  }
  if (text.empty()) {
    for (const int key : fixture::StartKeyNumbers()) refresh.keys[static_cast<size_t>(key - 1)] = true;
  }
  if (refresh.rows.empty()) refresh.rows = {0};
  return refresh;
}

}  // namespace

void CheckSearch(const SearchInput& input) {
  const PlainRows plain = PlainRefresh(*input.headwords, input.text);
  const std::atomic<bool> never_stop{false};
  const std::shared_ptr<const SortedHeadwords> view = SortedHeadwords::Build(input.headwords, never_stop);
  for (const auto& through : {std::shared_ptr<const SortedHeadwords>(), view}) {
    const PrefixRefresh refresh = RefreshListAndKeysFor(*input.headwords, through, input.text);
    Require(refresh.list.rows.Materialised() == plain.rows, "the rows are the slots that begin with the text");
    Require(refresh.keys == plain.keys, "the keys are those of the bytes after the text");
    const bool found = plain.rows != std::vector<uint32_t>{0};
    Require(found == (refresh.list.header.find(std::to_string(refresh.list.rows.size())) != std::string::npos),
            "the header counts the rows found");
  }
}

}  // namespace sarovin::fuzz
