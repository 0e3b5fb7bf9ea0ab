// The window's search and start-up. The search runs through the real window, shown on the offscreen
// platform, timed alone and together with the paint of the frame it changes; its baseline does the
// same steps with a QTableWidget holding one item per row in place of the list model.

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "bench/BareWindow.h"
#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/SearchTexts.h"
#include "search/PrefixRefresh.h"
#include "search/SearchTimer.h"

namespace sarovin::bench {
namespace {

// A failure inside a window handler would open a modal box; record it instead and fail the figure.
bool& WindowFailed() {
  static bool failed = false;
  return failed;
}

void ReportWindowFailure(const ThaiText& message) {
  std::fprintf(stderr, "window failure: %s\n", Utf8FromThai(message).c_str());
  WindowFailed() = true;
}

void ShowAndPaint(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window was never exposed");
  QCoreApplication::processEvents();
}

// Runs the posted work of a frame: layout, then the paint of what the step changed.
void FinishFrame() { QCoreApplication::processEvents(); }

// Drives the window as a search does: the search text set, then the search button clicked, or,
// for the empty text, the search timer's tick.
class SearchWindow {
 public:
  SearchWindow() { ShowAndPaint(form_); }
  virtual ~SearchWindow() = default;
  SearchWindow(const SearchWindow&) = delete;
  SearchWindow& operator=(const SearchWindow&) = delete;

  void Search(const ThaiText& text) {
    form_.SearchE->SetText(text);
    form_.SearchB->click();
    // Setting the text armed the search timer: no deferred search may run inside the next frame.
    form_.Timer1->Disarm();
  }

  void ShowEmptyText() {
    form_.SearchE->SetText({});
    form_.Timer1->Disarm();
    emit form_.Timer1->Tick();
  }

  virtual int ListRows() const { return form_.sg1->RowCount(); }
  const HeadwordTable& Headwords() const { return form_.Headwords(); }

 protected:
  TForm1 form_;
};

// The same window with a QTableWidget holding one item per row in place of the list; its search
// button and search timer run the search's steps (store lookup, entry panel, keys, list) against
// that table instead.
class NaiveListWindow : public SearchWindow {
 public:
  NaiveListWindow() : list_(new QTableWidget(form_.sg1->parentWidget())) {
    form_.sg1->hide();
    list_->setGeometry(form_.sg1->geometry());
    list_->setColumnCount(1);
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->show();
    QObject::disconnect(form_.SearchB, &QPushButton::clicked, &form_, nullptr);
    QObject::disconnect(form_.Timer1, &SearchTimer::Tick, &form_, nullptr);
    QObject::connect(form_.SearchB, &QPushButton::clicked, &form_, [this] { Guarded([this] { SearchButtonClicked(); }); });
    QObject::connect(form_.Timer1, &SearchTimer::Tick, &form_, [this] { Guarded([this] { TimerTicked(); }); });
  }

  int ListRows() const override { return list_->rowCount(); }

 private:
  void SearchButtonClicked() {
    const ThaiText text = form_.SearchE->Text();
    if (!text.empty()) RunSearch(text);
    form_.ReturnFocusToSearch();
  }

  void TimerTicked() {
    const ThaiText text = form_.SearchE->Text();
    text.empty() ? ShowDefaultEntry() : RunSearch(text);
    form_.Timer1->Disarm();
  }

  void RunSearch(const ThaiText& text) {
    store_.LookUpPrefix(text);
    if (store_.HasRecord()) {
      FillEntryPanel();
      form_.Memo1->ShowFromStart();
      form_.Memo1->setFocus(Qt::OtherFocusReason);
      form_.ReturnFocusToSearch();
    }
    ShowListAndKeys(text);
  }

  void ShowDefaultEntry() {
    store_.LookUpExact(DefaultHeadword);
    FillEntryPanel();
    ShowListAndKeys({});
  }

  void FillEntryPanel() {
    form_.keltextedit->ShowText(store_.Headword());
    form_.Memo1->ShowText(store_.Meaning() + QStringLiteral("\r\n"));
  }

  void ShowListAndKeys(const ThaiText& text) {
    for (int number = 1; number <= ThaiKeyCount; ++number) form_.Key(number)->setEnabled(false);
    const PrefixRefresh refresh = RefreshListAndKeysFor(form_.Headwords(), nullptr, text);
    FillList(refresh.list);
    for (int number = 1; number <= ThaiKeyCount; ++number) {
      form_.Key(number)->setEnabled(refresh.keys[static_cast<size_t>(number - 1)]);
    }
  }

  void FillList(const sarovin::ListRows& rows) {
    list_->setRowCount(0);
    list_->setRowCount(static_cast<int>(rows.rows.size()));
    list_->setHorizontalHeaderItem(0, new QTableWidgetItem(ToUnicode(rows.header)));
    for (size_t i = 0; i < rows.rows.size(); ++i) {
      const int slot = rows.rows[i];
      list_->setItem(static_cast<int>(i), 0, new QTableWidgetItem(slot == 0 ? QString() : ToUnicode(form_.Headwords().Slot(slot))));
    }
    list_->setCurrentCell(0, 0);
    list_->scrollToTop();
  }

  QTableWidget* list_;  // owned by the window
  DictionaryStore store_;
};

enum class Paint { Timed, Untimed };

const char* StepSuffix(Paint paint) { return paint == Paint::Timed ? " + paint" : ""; }

// Runs the step once outside the timing to check that it lists the expected rows, then times it.
// The frame's posted work runs after every step, inside or outside the timing.
template <typename Window, typename Step>
void TimeStep(benchmark::State& state, Window& window, Step step, int expected_rows, Paint paint) {
  WindowFailed() = false;
  step(window);
  FinishFrame();
  if (window.ListRows() != expected_rows) {
    state.SkipWithError(("the list shows " + std::to_string(window.ListRows()) + " rows").c_str());
    return;
  }
  for (auto _ : state) {
    step(window);
    if (paint == Paint::Untimed) state.PauseTiming();
    FinishFrame();
    if (paint == Paint::Untimed) state.ResumeTiming();
  }
  if (WindowFailed()) state.SkipWithError("a window handler failed");
}

// Every search painted within a millisecond, and well ahead of the naive window.
const Target kOneByteSearchWithPaint{0.45, 1e-3};
const Target kEmptyTextWithPaint{0.25, 1e-3};

void AddSearchFigure(const std::shared_ptr<SearchWindow>& real, const std::shared_ptr<NaiveListWindow>& naive,
                     const ThaiText& text, int rows, Paint paint) {
  const auto search = [text](auto& window) { window.Search(text); };
  const bool one_byte_painted = text.size() == 1 && paint == Paint::Timed;
  AddFigure(
      "window search " + Quoted(text) + " (" + std::to_string(rows) + " rows): click" + StepSuffix(paint),
      [=](benchmark::State& state) { TimeStep(state, *real, search, rows, paint); },
      "the same steps with a QTableWidget of items",
      [=](benchmark::State& state) { TimeStep(state, *naive, search, rows, paint); },
      one_byte_painted ? std::optional(kOneByteSearchWithPaint) : std::nullopt);
}

void AddEmptyTextFigure(const std::shared_ptr<SearchWindow>& real, const std::shared_ptr<NaiveListWindow>& naive,
                        Paint paint) {
  const auto show_empty = [](auto& window) { window.ShowEmptyText(); };
  AddFigure(
      std::string("window empty text (4359 rows): timer tick") + StepSuffix(paint),
      [=](benchmark::State& state) { TimeStep(state, *real, show_empty, HeadwordSlotCount, paint); },
      "the same steps with a QTableWidget of items",
      [=](benchmark::State& state) { TimeStep(state, *naive, show_empty, HeadwordSlotCount, paint); },
      paint == Paint::Timed ? std::optional(kEmptyTextWithPaint) : std::nullopt);
}

// Construction only: tearing the window down again is left out of the timing.
template <typename MakeWindow>
void TimeConstruction(benchmark::State& state, MakeWindow make_window) {
  for (auto _ : state) {
    auto window = make_window();
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

void AddStartUpFigure() {
  AddFigure(
      "window start-up: TForm1 constructed, FormCreate done",
      [](benchmark::State& state) { TimeConstruction(state, [] { return std::make_unique<TForm1>(); }); },
      "a bare QMainWindow with 79 push buttons",
      [](benchmark::State& state) { TimeConstruction(state, MakeBareWindow); });
}

}  // namespace

void AddWindowFigures(const BenchFolders& folders) {
  SetErrorReporter(ReportWindowFailure);
  QDir::setCurrent(QString::fromStdString(folders.sample));
  const auto real = std::make_shared<SearchWindow>();
  const auto naive = std::make_shared<NaiveListWindow>();
  const std::vector<ThaiText> words = SlotTexts(real->Headwords());
  for (const Paint paint : {Paint::Untimed, Paint::Timed}) {
    for (const size_t length : {1, 3}) {
      const ThaiText prefix = MostCommonPrefix(words, length);
      AddSearchFigure(real, naive, prefix, static_cast<int>(CountBeginningWith(words, prefix)), paint);
    }
    AddEmptyTextFigure(real, naive, paint);
  }
  AddStartUpFigure();
}

}  // namespace sarovin::bench
