// bench_sarovin SAMPLE_FOLDER SCRATCH_FOLDER [Google Benchmark flags]
// Prints one line per figure: name, median, baseline median, ratio, and what the baseline is.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "bench/FigureReport.h"
#include "bench/Figures.h"

int main(int argc, char** argv) {
  // The window figures run on the offscreen platform unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SAMPLE_FOLDER SCRATCH_FOLDER [--benchmark_... flags]\n", argv[0]);
    return 2;
  }
  // Absolute, since the window figures change the working directory.
  const sarovin::bench::BenchFolders folders{std::filesystem::absolute(argv[1]).string(),
                                             std::filesystem::absolute(argv[2]).string()};
  int toolkit_argc = 1;
  QApplication application(toolkit_argc, argv);
  try {
    sarovin::bench::AddIndexLoadFigures(folders);
    sarovin::bench::AddPrefixRefreshFigures(folders);
    sarovin::bench::AddNearMatchFigures(folders);
    sarovin::bench::AddStoreFigures(folders);
    sarovin::bench::AddBuildFigures(folders);
    sarovin::bench::AddSourceFigures(folders);
    sarovin::bench::AddWindowFigures(folders);
    sarovin::bench::AddListenFigures(folders);
    sarovin::bench::AddLongTextFigures(folders);
    sarovin::bench::AddReadingFigures(folders);
    sarovin::bench::AddGrowthFigures(folders);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "cannot set up the benchmarks: %s\n", failure.what());
    sarovin::bench::DropFigures();
    return 1;
  }
  return sarovin::bench::RunFigures();
}
