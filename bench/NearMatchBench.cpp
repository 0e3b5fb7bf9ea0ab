// The near-match search (bit-parallel distances, then the listing) against the full distance table
// computed for every slot.

#include <atomic>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "search/NearMatch.h"
#include "search/SortedHeadwords.h"

namespace sarovin::bench {
namespace {

// Works out by brute force the distances that ComputeNearDistances is timed against. `out` gets an
// entry for each of the SlotCount() slots, all zero at first; only the first FilledCount() are
// then computed, so the entries of unfilled slots stay 0. Slots count from 1 and `out` from 0:
// slot 1 goes to out[0].
void FillFullTableDistances(const HeadwordTable& headwords, std::string_view text, NearDistances& out) {
  out.assign(static_cast<size_t>(headwords.SlotCount()), 0);
  for (int k = 1; k <= headwords.FilledCount(); ++k) {
    const std::string_view headword = headwords.Slot(k);
    // The shorter of the two goes first: a text of 3 bytes against a headword of 8 is passed as it
    // stands, a text of 40 bytes against the same headword is swapped. Equal lengths keep the text
    // first.
    out[static_cast<size_t>(k - 1)] =
        text.size() <= headword.size() ? NearMatchDistance(text, headword) : NearMatchDistance(headword, text);
  }
}

// Both lambdas hold their own copies of the shared pointer and the text, so they stay valid after
// the caller's locals are gone.
void AddNearMatchFigure(const std::shared_ptr<HeadwordTable>& headwords, const ThaiText& text) {
  AddFigure(
      "near match " + std::to_string(text.size()) + " bytes " + Quoted(text.substr(0, 8)) + (text.size() > 8 ? "..." : ""),
      [headwords, text](benchmark::State& state) {
        const std::atomic<bool> never_stop{false};
        // Built before the loop, so the figure leaves out the cost of sorting.
        const std::shared_ptr<const SortedHeadwords> view = SortedHeadwords::Build(headwords, never_stop);
        NearDistances distances;
        for (auto _ : state) {
          ComputeNearDistances(*headwords, view, text, distances);
          benchmark::DoNotOptimize(ListNearMatches(distances));
        }
      },
      "NearMatchDistance for every slot, then the listing",
      [headwords, text](benchmark::State& state) {
        NearDistances distances;
        for (auto _ : state) {
          FillFullTableDistances(*headwords, text, distances);
          benchmark::DoNotOptimize(ListNearMatches(distances));
        }
      });
}

}  // namespace

void AddNearMatchFigures(const BenchFolders& folders) {
  const std::shared_ptr<HeadwordTable> headwords = LoadSampleIndex(folders.sample);
  const std::vector<ThaiText> words = SlotTexts(*headwords);
  AddNearMatchFigure(headwords, FirstWordOfLength(words, 3));
  AddNearMatchFigure(headwords, FirstWordOfLength(words, 8));
  AddNearMatchFigure(headwords, LongestWordExtendedTo(words, 40));
}

}  // namespace sarovin::bench
