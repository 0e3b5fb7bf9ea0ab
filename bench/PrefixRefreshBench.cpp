// The prefix refresh's data work against the plainest scan that finds the same headwords.

#include <cstring>

#include <atomic>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "search/PrefixRefresh.h"
#include "search/SortedHeadwords.h"

namespace sarovin::bench {
namespace {

// The empty text matches every filled slot, since a comparison of zero bytes finds no difference;
// the count is then FilledCount().
size_t CountSlotsBeginningWith(const HeadwordTable& headwords, const ThaiText& text) {
  size_t count = 0;
  for (int k = 1; k <= headwords.FilledCount(); ++k) {
    const std::string_view slot = headwords.Slot(k);
    // The size test comes first: it keeps memcmp from reading past the end of a slot shorter than
    // the text.
    if (slot.size() >= text.size() && std::memcmp(slot.data(), text.data(), text.size()) == 0) ++count;
  }
  return count;
}

void AddPrefixRefreshFigure(const std::shared_ptr<HeadwordTable>& headwords, const ThaiText& text, const std::string& label) {
  AddFigure(
      "prefix refresh " + label,
      [headwords, text](benchmark::State& state) {
        const std::atomic<bool> never_stop{false};
        const std::shared_ptr<const SortedHeadwords> view = SortedHeadwords::Build(headwords, never_stop);
        // The view is made once, outside the loop, so only the refresh is timed. DoNotOptimize
        // keeps the compiler from dropping a result that nothing else uses.
        for (auto _ : state) benchmark::DoNotOptimize(RefreshListAndKeysFor(*headwords, view, text));
      },
      "memcmp scan of the 4359 slots",
      [headwords, text](benchmark::State& state) {
        // The baseline only counts the matching slots; it builds no list.
        for (auto _ : state) benchmark::DoNotOptimize(CountSlotsBeginningWith(*headwords, text));
      });
}

}  // namespace

void AddPrefixRefreshFigures(const BenchFolders& folders) {
  const std::shared_ptr<HeadwordTable> headwords = LoadSampleIndex(folders.sample);
  const std::vector<ThaiText> words = SlotTexts(*headwords);
  AddPrefixRefreshFigure(headwords, {}, "\"\" (4359 rows)");
  for (const size_t length : {1, 3}) {
    const ThaiText prefix = MostCommonPrefix(words, length);
    // The row count in the label is taken from the same words as the prefix, once, when the figure
    // is added and outside both timed loops.
    AddPrefixRefreshFigure(headwords, prefix, Quoted(prefix) + " (" + std::to_string(CountBeginningWith(words, prefix)) + " rows)");
  }
}

}  // namespace sarovin::bench
