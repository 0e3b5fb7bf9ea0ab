// bench_memory_soak SAMPLE_FOLDER
// A long session in the real window on the sample: key clicks on the on-screen keyboard, searches,
// near matches, Page Down through the list, saved headwords and the desktop's palette switched
// between a light and a dark one, round after round, each round painted. Beside it the same rounds
// in the Thai floor (the same kinds of controls showing Thai, no data), which shows what the toolkit
// itself keeps. Prints, as figure lines: the growth of the resident memory after the session's
// first sixth (5 minutes of 30), and the heap kept per palette change over many changes after the
// session.
//
// SAROVIN_SOAK_MINUTES sets the session's length (30 by default) for a quick run, e.g. 3.

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "app/controls/SearchBox.h"
#include "bench/BareWindow.h"
#include "bench/FigureLine.h"
#include "input/ThaiKeyTable.h"
#include "search/SearchTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
using sarovin::bench::FigureLine;
using sarovin::bench::Quantity;
using sarovin::bench::Target;

constexpr double kDefaultMinutes = 30;
constexpr int kPaletteChanges = 1000;

double SessionMinutes() {
  const char* set = std::getenv("SAROVIN_SOAK_MINUTES");
  const double minutes = set != nullptr ? std::atof(set) : kDefaultMinutes;
  return minutes > 0 ? minutes : kDefaultMinutes;
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double size = 0;
  double resident = 0;
  statm >> size >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The desktop's palette, light and dark in turn, as a user's switch of theme changes it.
QPalette DarkPalette() {
  QPalette dark = QApplication::style()->standardPalette();
  const auto set = [&dark](QPalette::ColorRole role, QColor colour) { dark.setColor(role, colour); };
  set(QPalette::Window, QColor(42, 46, 50));
  set(QPalette::WindowText, QColor(252, 252, 252));
  set(QPalette::Base, QColor(27, 30, 32));
  set(QPalette::Text, QColor(252, 252, 252));
  set(QPalette::Button, QColor(49, 54, 59));
  set(QPalette::ButtonText, QColor(252, 252, 252));
  set(QPalette::ToolTipBase, QColor(49, 54, 59));
  set(QPalette::ToolTipText, QColor(252, 252, 252));
  return dark;
}

class PaletteSwitch {
 public:
  void Next() {
    dark_ = !dark_;
    QApplication::setPalette(dark_ ? dark_palette_ : light_palette_);
    QCoreApplication::processEvents();
  }

 private:
  QPalette light_palette_ = QApplication::style()->standardPalette();
  QPalette dark_palette_ = DarkPalette();
  bool dark_ = false;
};

// One round of the session: what a user does in a few seconds.
using Round = std::function<void(int)>;

// The real window: three keys that can follow the text, a search, the near matches, a page of the
// list, a save, a character taken back and the text cleared.
Round WindowRound(sarovin::TForm1& form) {
  return [&form](int round) {
    for (int typed = 0; typed < 3; ++typed) {
      for (int step = 0; step < sarovin::ThaiKeyCount; ++step) {
        QPushButton* key = form.Key(1 + (round * 7 + typed * 13 + step) % sarovin::ThaiKeyCount);
        if (!key->isEnabled()) continue;
        key->click();
        break;
      }
      form.Timer1->Disarm();
      form.SearchB->click();
      QCoreApplication::processEvents();
    }
    form.GuessB->click();
    QCoreApplication::processEvents();
    QTest::keyClick(form.SearchE, Qt::Key_PageDown);
    form.Button3->click();
    form.del1charB->click();
    form.delallB->click();
    form.Timer1->Disarm();
    emit form.Timer1->Tick();
    QCoreApplication::processEvents();
  };
}

// The Thai floor: its buttons clicked, the same number of frames painted.
Round FloorRound(QMainWindow& window) {
  const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
  return [buttons](int round) {
    for (int click = 0; click < 5; ++click) {
      buttons[(round * 5 + click) % buttons.size()]->click();
      QCoreApplication::processEvents();
    }
  };
}

struct SoakFigures {
  double growth_after_warm_up = 0;  // bytes of resident memory
  double kept_per_palette_change = 0;  // bytes of heap
};

// The session for its minutes, a palette change every few rounds; then many palette changes alone.
SoakFigures Soak(QMainWindow& window, const Round& round, double minutes) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("the window was never exposed");
  PaletteSwitch palettes;
  const Clock::time_point start = Clock::now();
  const auto session = std::chrono::duration<double>(minutes * 60);
  const auto warm_up = session / 6;
  bool warmed = false;
  double after_warm_up = 0;
  for (int done = 0; Clock::now() - start < session; ++done) {
    round(done);
    if (done % 4 == 0) palettes.Next();
    if (!warmed && Clock::now() - start >= warm_up) {
      warmed = true;
      after_warm_up = ResidentBytes();
    }
  }
  SoakFigures figures;
  figures.growth_after_warm_up = ResidentBytes() - after_warm_up;
  // Two changes a step: the palette the session ended on comes back after each.
  malloc_trim(0);
  const double before = HeapInUse();
  for (int change = 0; change < kPaletteChanges; ++change) palettes.Next();
  malloc_trim(0);
  figures.kept_per_palette_change = (HeapInUse() - before) / kPaletteChanges;
  return figures;
}

int Run(const char* sample_folder) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  bool failed = false;
  sarovin::SetErrorReporter([&failed](const sarovin::ThaiText& message) {
    std::fprintf(stderr, "window failure: %s\n", sarovin::Utf8FromThai(message).c_str());
    failed = true;
  });
  int toolkit_argc = 1;
  char name[] = "bench_memory_soak";
  char* toolkit_argv[] = {name, nullptr};
  QApplication application(toolkit_argc, toolkit_argv);
  QDir::setCurrent(QString::fromLocal8Bit(sample_folder));
  const double minutes = SessionMinutes();
  SoakFigures window_figures;
  {
    sarovin::TForm1 form;
    form.WaitForSortedHeadwords();
    window_figures = Soak(form, WindowRound(form), minutes);
  }
  SoakFigures floor_figures;
  {
    const std::unique_ptr<QMainWindow> floor = sarovin::bench::MakeThaiFloorWindow();
    floor_figures = Soak(*floor, FloorRound(*floor), minutes);
  }
  if (failed) return 1;
  char session[64];
  std::snprintf(session, sizeof session, "%.0f-minute session", minutes);
  const char* floor_name = "the same in the Thai floor: the same kinds of controls showing Thai, no data";
  sarovin::bench::PrintFigureHeader();
  sarovin::bench::PrintFigureLine(FigureLine{std::string("RSS growth after the first sixth of a ") + session,
                                             window_figures.growth_after_warm_up, floor_figures.growth_after_warm_up,
                                             floor_name, Quantity::Bytes, Target{std::nullopt, 10.0 * 1024 * 1024}});
  std::printf("heap kept per palette change, over %d changes: %.1f KB; %.1f KB in the Thai floor\n", kPaletteChanges,
              window_figures.kept_per_palette_change / 1024, floor_figures.kept_per_palette_change / 1024);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SAMPLE_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_memory_soak: %s\n", error.what());
    return 1;
  }
}
