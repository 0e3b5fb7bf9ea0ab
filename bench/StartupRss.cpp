// bench_startup_rss SAMPLE_FOLDER [LARGE_FOLDER...]
// Start-up time and peak memory of a process that makes the window and exits, beside processes
// that make the Thai floor (the same kinds of controls showing Thai, with no data) and a bare window
// of Latin buttons instead. Runs itself as child processes, several times each, in the sample
// folder, and prints the medians as figure lines. Then the window in each large dictionary's
// folder beside the window in the sample's.
//
// bench_startup_rss --once window|thai|bare [key]
// One child: prints seconds from main() to the window constructed and to its first frame painted,
// peak RSS in bytes at those two points and once the window's sorted view of the headwords is
// built, and, with "key", the seconds that the first key press into the search box takes after
// that frame (into a plain line edit for the other windows).

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ErrorBox.h"
#include "app/Unit1.h"
#include "data/HeadwordIndex.h"
#include "app/controls/SearchBox.h"
#include "bench/BareWindow.h"
#include "bench/FigureLine.h"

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
  double sorted_rss = 0;
  double key_seconds = 0;
  double process_seconds = 0;  // measured by the parent: spawn to exit
};

// The key "d" of a US keyboard as X delivers it, with its keycode; the Thai layout puts "ก" there.
constexpr quint32 kDKeycode = 40;
const QString kThaiOnDKey = QString::fromUtf8("ก");

// Seconds for one key press and release into the box, and the frame that shows its character.
double TimeKeyPress(QLineEdit& box) {
  const Clock::time_point start = Clock::now();
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_D, Qt::NoModifier, kDKeycode, 'd', 0, QStringLiteral("d"));
    QApplication::sendEvent(&box, &key);
  }
  QCoreApplication::processEvents();
  return SecondsSince(start);
}

// A plain line edit in the bare window, focused and painted before the key comes.
QLineEdit& AddLineEdit(QMainWindow& window) {
  auto* box = new QLineEdit(window.centralWidget());
  box->setGeometry(232, 21, 150, 28);
  box->show();
  box->setFocus();
  QCoreApplication::processEvents();
  return *box;
}

enum class Kind { Window, ThaiFloor, Bare };

std::optional<Kind> KindNamed(const char* name) {
  if (std::strcmp(name, "window") == 0) return Kind::Window;
  if (std::strcmp(name, "thai") == 0) return Kind::ThaiFloor;
  if (std::strcmp(name, "bare") == 0) return Kind::Bare;
  return std::nullopt;
}

std::unique_ptr<QMainWindow> MakeWindow(Kind kind) {
  switch (kind) {
    case Kind::Window:
      return std::make_unique<sarovin::TForm1>();
    case Kind::ThaiFloor:
      return sarovin::bench::MakeThaiFloorWindow();
    case Kind::Bare:
      break;
  }
  return sarovin::bench::MakeBareWindow();
}

int RunOnce(Kind kind, bool press_key, Clock::time_point start) {
  bool failed = false;
  sarovin::SetErrorReporter([&failed](const sarovin::ThaiText& message) {
    std::fprintf(stderr, "window failure: %s\n", sarovin::Utf8FromThai(message).c_str());
    failed = true;
  });
  int toolkit_argc = 1;
  char name[] = "bench_startup_rss";
  char* toolkit_argv[] = {name, nullptr};
  QApplication application(toolkit_argc, toolkit_argv);
  const std::unique_ptr<QMainWindow> window = MakeWindow(kind);
  Sample sample;
  sample.ready_seconds = SecondsSince(start);
  sample.ready_rss = PeakRssBytes();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) failed = true;
  QCoreApplication::processEvents();
  sample.shown_seconds = SecondsSince(start);
  sample.shown_rss = PeakRssBytes();
  auto* form = dynamic_cast<sarovin::TForm1*>(window.get());
  if (form != nullptr) form->WaitForSortedHeadwords();
  sample.sorted_rss = PeakRssBytes();
  if (press_key) {
    QLineEdit& box = form != nullptr ? *form->SearchE : AddLineEdit(*window);
    sample.key_seconds = TimeKeyPress(box);
    // The figure counts only a key that the window turned into Thai.
    if (form != nullptr && box.text() != kThaiOnDKey) failed = true;
  }
  std::printf("%.9f %.9f %.0f %.0f %.0f %.9f\n", sample.ready_seconds, sample.shown_seconds, sample.ready_rss,
              sample.shown_rss, sample.sorted_rss, sample.key_seconds);
  return failed ? 1 : 0;
}

// The key press runs in processes of its own, so that it adds nothing to the other figures.
bool RunChild(const std::string& self, const char* mode, bool press_key, Sample& sample) {
  const std::string command = "'" + self + "' --once " + mode + (press_key ? " key" : "");
  const Clock::time_point start = Clock::now();
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return false;
  Sample measured;
  const int fields = std::fscanf(child, "%lf %lf %lf %lf %lf %lf", &measured.ready_seconds, &measured.shown_seconds,
                                 &measured.ready_rss, &measured.shown_rss, &measured.sorted_rss, &measured.key_seconds);
  const int status = pclose(child);
  if (press_key) {
    sample.key_seconds = measured.key_seconds;
  } else {
    measured.process_seconds = SecondsSince(start);
    sample = measured;
  }
  return fields == 6 && status == 0;
}

std::vector<double> Field(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& sample : samples) values.push_back(sample.*field);
  return values;
}

constexpr const char* kBareProcess = "a process making a bare QMainWindow with 79 Latin push buttons";
constexpr const char* kThaiFloorProcess =
    "a process making the Thai floor: the same kinds of controls showing Thai, no data";

void PrintLine(const char* name, const std::vector<Sample>& real, const std::vector<Sample>& baseline,
               double Sample::*field, sarovin::bench::Quantity quantity, const char* baseline_name,
               std::optional<sarovin::bench::Target> target = std::nullopt) {
  using sarovin::bench::Median;
  sarovin::bench::PrintFigureLine(
      {name, Median(Field(real, field)), Median(Field(baseline, field)), baseline_name, quantity, target});
}

// The window in a large dictionary's folder beside the window in the sample's: start-up at most
// 1.5 times the sample's, memory at most 2.5 times the sample's and the index file's size together.
bool RunLarge(const std::string& self, const std::string& sample_folder, const std::string& large_folder) {
  std::vector<Sample> large(kRunsEach);
  std::vector<Sample> sample(kRunsEach);
  for (size_t i = 0; i < kRunsEach; ++i) {
    std::filesystem::current_path(large_folder);
    if (!RunChild(self, "window", false, large[i])) return false;
    std::filesystem::current_path(sample_folder);
    if (!RunChild(self, "window", false, sample[i])) return false;
  }
  const auto index_bytes = static_cast<double>(std::filesystem::file_size(std::filesystem::path(large_folder) / sarovin::HeadwordIndexFileName));
  std::vector<Sample> sample_and_index = sample;
  for (Sample& each : sample_and_index) each.sorted_rss += index_bytes;
  const std::string dictionary_name = std::filesystem::path(large_folder).filename().string();
  using sarovin::bench::Quantity;
  using sarovin::bench::Target;
  PrintLine(("process start-up, " + dictionary_name + ": main() to first frame painted").c_str(), large, sample,
            &Sample::shown_seconds, Quantity::Seconds, "the same in the sample's folder", Target{1.5, std::nullopt});
  PrintLine(("peak RSS, " + dictionary_name + ": the sorted view built").c_str(), large, sample_and_index, &Sample::sorted_rss,
            Quantity::Bytes, "the same in the sample's folder, plus the index file's size", Target{2.5, std::nullopt});
  return true;
}

int RunAll(const char* sample_folder, std::vector<std::string> large_folders) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string sample = std::filesystem::absolute(sample_folder).string();
  for (std::string& large : large_folders) large = std::filesystem::absolute(large).string();
  std::filesystem::current_path(sample_folder);
  std::vector<Sample> real(kRunsEach);
  std::vector<Sample> thai(kRunsEach);
  std::vector<Sample> bare(kRunsEach);
  // Taking the kinds in turn spreads the machine's changing load over all of them.
  for (size_t i = 0; i < kRunsEach; ++i) {
    for (const bool press_key : {false, true}) {
      if (!RunChild(self, "window", press_key, real[i]) || !RunChild(self, "thai", press_key, thai[i]) ||
          !RunChild(self, "bare", press_key, bare[i])) {
        std::fprintf(stderr, "bench_startup_rss: a child process failed\n");
        return 1;
      }
    }
  }
  using sarovin::bench::Quantity;
  using sarovin::bench::Target;
  // Start-up close to the Thai floor's, which shows Thai as the window does but reads no data; the
  // bare window of Latin buttons, which never loads a Thai font, stays for context.
  PrintLine("process start-up: main() to window ready", real, thai, &Sample::ready_seconds, Quantity::Seconds,
            kThaiFloorProcess, Target{1.3, std::nullopt});
  PrintLine("process start-up: main() to first frame painted", real, thai, &Sample::shown_seconds, Quantity::Seconds,
            kThaiFloorProcess, Target{1.3, std::nullopt});
  PrintLine("process start-up: main() to window ready, beside Latin", real, bare, &Sample::ready_seconds,
            Quantity::Seconds, kBareProcess);
  PrintLine("process start-up: main() to first frame painted, beside Latin", real, bare, &Sample::shown_seconds,
            Quantity::Seconds, kBareProcess);
  PrintLine("process: spawn to exit, with first frame", real, bare, &Sample::process_seconds, Quantity::Seconds,
            kBareProcess);
  // No more memory than before the keymaps and the icon moved.
  PrintLine("peak RSS: window ready", real, bare, &Sample::ready_rss, Quantity::Bytes, kBareProcess);
  PrintLine("peak RSS: first frame painted", real, bare, &Sample::shown_rss, Quantity::Bytes, kBareProcess,
            Target{1.28, 35.0 * 1024 * 1024});
  // The Thai layout is made ready by the first key, which must still come out as Thai at once.
  PrintLine("process: first key press after start-up", real, bare, &Sample::key_seconds, Quantity::Seconds,
            "the first key press into a plain line edit in the bare process", Target{std::nullopt, 5e-3});
  for (const std::string& large : large_folders) {
    if (!RunLarge(self, sample, large)) {
      std::fprintf(stderr, "bench_startup_rss: a child process in %s failed\n", large.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--once") == 0) {
    const std::optional<Kind> kind = KindNamed(argv[2]);
    if (kind) return RunOnce(*kind, argc == 4 && std::strcmp(argv[3], "key") == 0, start);
  }
  if (argc >= 2) return RunAll(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  std::fprintf(stderr, "usage: %s SAMPLE_FOLDER [LARGE_FOLDER...]\n", argv[0]);
  return 2;
}
