// How the program grows with its dictionary: each figure on a large dictionary of real Thai words,
// its baseline the same figure on the sample, so that the ratio is the growth.

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <memory>

#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/LargeDictionary.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "search/NearMatch.h"
#include "search/PrefixRefresh.h"
#include "search/SearchTimer.h"
#include "search/SortedHeadwords.h"

namespace sarovin::bench {
namespace {

// A dictionary's index with its sorted view, and the texts its figures search for.
struct Dictionary {
  std::string folder;
  std::shared_ptr<HeadwordTable> headwords;
  std::shared_ptr<const SortedHeadwords> view;
  ThaiText one_byte;   // the 1-byte prefix that begins the most headwords
  ThaiText near_text;  // a headword of 8 bytes
  ThaiText short_text;  // a headword of 3 bytes, near many more
  std::string label;   // "4359 slots" or "2000000 slots"
};

Dictionary LoadDictionary(const std::string& folder) {
  Dictionary dictionary{folder, LoadSampleIndex(folder), nullptr, {}, {}, {}, {}};
  const std::atomic<bool> never_stop{false};
  dictionary.view = SortedHeadwords::Build(dictionary.headwords, never_stop);
  const std::vector<ThaiText> words = SlotTexts(*dictionary.headwords);
  dictionary.one_byte = MostCommonPrefix(words, 1);
  dictionary.near_text = FirstWordOfLength(words, 8);
  dictionary.short_text = FirstWordOfLength(words, 3);
  dictionary.label = std::to_string(dictionary.headwords->SlotCount()) + " slots";
  return dictionary;
}

using DictionaryBody = std::function<void(benchmark::State&, const Dictionary&)>;

// The figure on the large dictionary beside the same on the sample.
void AddGrowthFigure(const std::string& name, const std::shared_ptr<Dictionary>& large,
                     const std::shared_ptr<Dictionary>& sample, const DictionaryBody& body,
                     std::optional<Target> target = std::nullopt) {
  AddFigure(
      name + ", " + large->label, [=](benchmark::State& state) { body(state, *large); },
      "the same on the sample (" + sample->label + ")", [=](benchmark::State& state) { body(state, *sample); },
      target);
}

void AddDataFigures(const std::shared_ptr<Dictionary>& large, const std::shared_ptr<Dictionary>& sample) {
  AddGrowthFigure("index load", large, sample, [](benchmark::State& state, const Dictionary& d) {
    const std::string path = SampleFile(d.folder, HeadwordIndexFileName);
    for (auto _ : state) {
      HeadwordTable headwords;
      LoadHeadwordIndex(path, headwords);
      benchmark::DoNotOptimize(headwords.FilledCount());
    }
  });
  AddGrowthFigure("sorted view built (on its own thread)", large, sample, [](benchmark::State& state, const Dictionary& d) {
    const std::atomic<bool> never_stop{false};
    for (auto _ : state) benchmark::DoNotOptimize(SortedHeadwords::Build(d.headwords, never_stop));
  });
  AddGrowthFigure("prefix refresh, the commonest first byte", large, sample,
                  [](benchmark::State& state, const Dictionary& d) {
                    for (auto _ : state) benchmark::DoNotOptimize(RefreshListAndKeysFor(*d.headwords, d.view, d.one_byte));
                  });
  // At most 50 ms: a bounded search, not the table of distances of every slot.
  for (const auto& [name, text] : {std::pair{"near match, 8 bytes", &Dictionary::near_text},
                                   std::pair{"near match, 3 bytes", &Dictionary::short_text}}) {
    AddGrowthFigure(
        name, large, sample,
        [text = text](benchmark::State& state, const Dictionary& d) {
          NearDistances distances;
          for (auto _ : state) {
            ComputeNearDistances(*d.headwords, d.view, d.*text, distances);
            benchmark::DoNotOptimize(ListNearMatches(distances));
          }
        },
        Target{std::nullopt, 50e-3});
  }
}

// The real window on a dictionary folder, its sorted view built before anything is timed.
class DictionaryWindow {
 public:
  explicit DictionaryWindow(const std::string& folder) : form_(std::make_unique<TForm1>(DictionaryFolder(folder))) {
    form_->WaitForSortedHeadwords();
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) throw std::runtime_error("the window was never exposed");
    QCoreApplication::processEvents();
  }

  // A click on the search button for the text, and the frame it paints.
  void SearchAndPaint(const ThaiText& text) {
    form_->SearchE->SetText(text);
    form_->SearchB->click();
    form_->Timer1->Disarm();
    QCoreApplication::processEvents();
  }

  void EmptyTextAndPaint() {
    form_->SearchE->SetText({});
    form_->Timer1->Disarm();
    emit form_->Timer1->Tick();
    QCoreApplication::processEvents();
  }

  // Backspace on a one-byte search text: the search after it lists every slot again.
  void BackspaceToEmptyTextAndPaint() {
    QTest::keyClick(form_->SearchE, Qt::Key_Backspace);
    form_->Timer1->Disarm();
    emit form_->Timer1->Tick();
    QCoreApplication::processEvents();
  }

  // Page Down in the search box, which moves the list and shows the new row's entry.
  void PageDownAndPaint() {
    QTest::keyClick(form_->SearchE, Qt::Key_PageDown);
    QCoreApplication::processEvents();
  }

 private:
  std::unique_ptr<TForm1> form_;
};

// Twice the sample's figure at most.
const Target kAtMostTwiceTheSample{2.0, std::nullopt};

void AddWindowFigures(const std::shared_ptr<Dictionary>& large, const std::shared_ptr<Dictionary>& sample) {
  const auto large_window = std::make_shared<DictionaryWindow>(large->folder);
  const auto sample_window = std::make_shared<DictionaryWindow>(sample->folder);
  const auto window_of = [=](const Dictionary& d) { return &d == large.get() ? large_window : sample_window; };
  AddGrowthFigure(
      "window search, the commonest first byte: click + paint", large, sample,
      [=](benchmark::State& state, const Dictionary& d) {
        const auto window = window_of(d);
        for (auto _ : state) window->SearchAndPaint(d.one_byte);
      },
      kAtMostTwiceTheSample);
  AddGrowthFigure(
      "window empty text, every slot: timer tick + paint", large, sample,
      [=](benchmark::State& state, const Dictionary& d) {
        const auto window = window_of(d);
        for (auto _ : state) window->EmptyTextAndPaint();
      },
      kAtMostTwiceTheSample);
  // A search from the whole list, and back: the list changes its number of rows both ways, two
  // frames that must each stay inside one.
  AddGrowthFigure(
      "window search from the empty text, then the empty text again: click + paint, tick + paint", large, sample,
      [=](benchmark::State& state, const Dictionary& d) {
        const auto window = window_of(d);
        for (auto _ : state) {
          window->SearchAndPaint(d.one_byte);
          window->EmptyTextAndPaint();
        }
      },
      Target{std::nullopt, 2 * 16e-3});
  // The frame after the key that empties the search text: no longer than one frame.
  AddGrowthFigure(
      "window Backspace back to the empty text, every slot again: key + tick + paint", large, sample,
      [=](benchmark::State& state, const Dictionary& d) {
        const auto window = window_of(d);
        for (auto _ : state) {
          state.PauseTiming();
          window->SearchAndPaint(d.one_byte);
          state.ResumeTiming();
          window->BackspaceToEmptyTextAndPaint();
        }
      },
      Target{std::nullopt, 16e-3});
  AddGrowthFigure("window Page Down through the list of every slot + paint", large, sample,
                  [=](benchmark::State& state, const Dictionary& d) {
                    const auto window = window_of(d);
                    window->EmptyTextAndPaint();
                    for (auto _ : state) window->PageDownAndPaint();
                  });
}

}  // namespace

void AddGrowthFigures(const BenchFolders& folders) {
  const auto sample = std::make_shared<Dictionary>(LoadDictionary(folders.sample));
  for (const size_t size : LargeDictionarySizes()) {
    const auto large = std::make_shared<Dictionary>(LoadDictionary(EnsureLargeDictionary(folders.scratch, size)));
    AddDataFigures(large, sample);
    AddWindowFigures(large, sample);
  }
}

}  // namespace sarovin::bench
