// The reading the headword box shows for each entry: the headword read by the rules, written three
// ways and made the box's text, beside the conversion of the headword itself that the box makes
// for every entry anyway.

#include <QString>
#include <algorithm>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "data/ThaiText.h"
#include "reading/Renderings.h"

namespace sarovin::bench {
namespace {

// Well under the millisecond that the window's thread may spend on it.
constexpr double kReadingAtMostSeconds = 0.2e-3;

void AddReadingFigure(const std::string& name, const std::vector<ThaiText>& headwords) {
  AddFigure(
      name,
      [headwords](benchmark::State& state) {
        for (auto _ : state)
          for (const ThaiText& headword : headwords)
            benchmark::DoNotOptimize(QString::fromStdString(reading::HeadwordReadingLines(headword)));
      },
      "the headword's own conversion (ToUnicode)",
      [headwords](benchmark::State& state) {
        for (auto _ : state)
          for (const ThaiText& headword : headwords) benchmark::DoNotOptimize(ToUnicode(headword));
      },
      Target{std::nullopt, kReadingAtMostSeconds * static_cast<double>(headwords.size())});
}

}  // namespace

void AddReadingFigures(const BenchFolders& folders) {
  const std::vector<ThaiText> words = SlotTexts(*LoadSampleIndex(folders.sample));
  const ThaiText longest =
      *std::max_element(words.begin(), words.end(), [](const ThaiText& x, const ThaiText& y) { return x.size() < y.size(); });
  AddReadingFigure("reading of the longest sample headword " + Quoted(longest.substr(0, 8)) + "...", {longest});
  AddReadingFigure("reading of a headword at the length limit (" + std::to_string(reading::MaxReadHeadwordLength) + " bytes)",
                   {LongestWordExtendedTo(words, reading::MaxReadHeadwordLength)});
  AddReadingFigure("reading of a megabyte headword (none)", {LongestWordExtendedTo(words, 1 << 20)});
}

}  // namespace sarovin::bench
