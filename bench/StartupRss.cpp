// bench_startup_rss SAMPLE_FOLDER
// Start-up time and peak memory of a process that makes the window and exits, each beside a process
// that makes a bare window instead. Runs itself as child processes, several times each, in the
// sample folder, and prints the medians as figure lines.
//
// bench_startup_rss --once window|bare
// One child: prints seconds from main() to the window constructed and to its first frame painted,
// peak RSS in bytes at those two points.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BareWindow.h"
#include "ErrorBox.h"
#include "FigureLine.h"
#include "Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRunsEach = 7;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double PeakRssBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // ru_maxrss counts kilobytes
}

struct Sample {
  double ready_seconds = 0;
  double shown_seconds = 0;
  double ready_rss = 0;
  double shown_rss = 0;
  double process_seconds = 0;  // measured by the parent: spawn to exit
};

std::unique_ptr<QMainWindow> MakeWindow(bool real) {
  return real ? std::unique_ptr<QMainWindow>(std::make_unique<sarovin::TForm1>()) : sarovin::bench::MakeBareWindow();
}

int RunOnce(bool real, Clock::time_point start) {
  bool failed = false;
  sarovin::SetErrorReporter([&failed](const sarovin::ThaiText& message) {
    std::fprintf(stderr, "window failure: %s\n", sarovin::Utf8FromThai(message).c_str());
    failed = true;
  });
  int toolkit_argc = 1;
  char name[] = "bench_startup_rss";
  char* toolkit_argv[] = {name, nullptr};
  QApplication application(toolkit_argc, toolkit_argv);
  const std::unique_ptr<QMainWindow> window = MakeWindow(real);
  Sample sample;
  sample.ready_seconds = SecondsSince(start);
  sample.ready_rss = PeakRssBytes();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) failed = true;
  QCoreApplication::processEvents();
  sample.shown_seconds = SecondsSince(start);
  sample.shown_rss = PeakRssBytes();
  std::printf("%.9f %.9f %.0f %.0f\n", sample.ready_seconds, sample.shown_seconds, sample.ready_rss, sample.shown_rss);
  return failed ? 1 : 0;
}

bool RunChild(const std::string& self, const char* mode, Sample& sample) {
  const std::string command = "'" + self + "' --once " + mode;
  const Clock::time_point start = Clock::now();
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return false;
  const int fields = std::fscanf(child, "%lf %lf %lf %lf", &sample.ready_seconds, &sample.shown_seconds,
                                 &sample.ready_rss, &sample.shown_rss);
  const int status = pclose(child);
  sample.process_seconds = SecondsSince(start);
  return fields == 4 && status == 0;
}

std::vector<double> Field(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(sample.*field);
  return values;
}

void PrintLine(const char* name, const std::vector<Sample>& real, const std::vector<Sample>& bare, double Sample::*field,
               sarovin::bench::Quantity quantity) {
  using sarovin::bench::Median;
  sarovin::bench::PrintFigureLine({name, Median(Field(real, field)), Median(Field(bare, field)),
                                   "a process making a bare QMainWindow with 79 push buttons", quantity});
}

int RunAll(const char* sample_folder) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::filesystem::current_path(sample_folder);
  std::vector<Sample> real(kRunsEach);
  std::vector<Sample> bare(kRunsEach);
  // Alternating the two kinds spreads the machine's changing load over both.
  for (int i = 0; i < kRunsEach; ++i) {
    if (!RunChild(self, "window", real[static_cast<size_t>(i)]) || !RunChild(self, "bare", bare[static_cast<size_t>(i)])) {
      std::fprintf(stderr, "bench_startup_rss: a child process failed\n");
      return 1;
    }
  }
  using sarovin::bench::Quantity;
  PrintLine("process start-up: main() to window ready", real, bare, &Sample::ready_seconds, Quantity::Seconds);
  PrintLine("process start-up: main() to first frame painted", real, bare, &Sample::shown_seconds, Quantity::Seconds);
  PrintLine("process: spawn to exit, with first frame", real, bare, &Sample::process_seconds, Quantity::Seconds);
  PrintLine("peak RSS: window ready", real, bare, &Sample::ready_rss, Quantity::Bytes);
  PrintLine("peak RSS: first frame painted", real, bare, &Sample::shown_rss, Quantity::Bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) return RunOnce(std::strcmp(argv[2], "window") == 0, start);
  if (argc == 2) return RunAll(argv[1]);
  std::fprintf(stderr, "usage: %s SAMPLE_FOLDER\n", argv[0]);
  return 2;
}
