/*
 * Turns each figure into two Google Benchmark benchmarks, the measured path and its baseline, and
 * joins their results again by name. Adding a figure stores its description in a shared list and
 * registers both bodies; RunFigures then hands the library a reporter that gathers samples per
 * benchmark name and walks the list once the run ends. Figures therefore have to be added before
 * RunFigures, and their names must differ, since equal names would pool their samples.
 */
#include "bench/FigureReport.h"

#include <exception>
#include <map>
#include <ostream>
#include <vector>


namespace sarovin::bench {
namespace {

struct Figure {
  std::string name;
  std::string baseline_name;
  std::optional<Target> target;
  Quantity quantity = Quantity::Seconds;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

std::string BaselineBenchmarkName(const std::string& figure_name) { return figure_name + " [baseline]"; }

// Collects every repetition's time per iteration and prints the figure lines at the end, when both
// halves of each figure are known (random interleaving may run them in any order).
class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override {
    PrintFigureHeader();
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean; counted as samples,
      // they would distort the median.
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string& name = run.run_name.function_name;
      if (run.error_occurred) {
        errors_[name] = run.error_message;
        continue;
      }
      // The adjusted time is in the run's own unit, microseconds here, so 250 is divided by 1e6 to
      // give 0.00025 seconds.
      seconds_[name].push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
      const auto bytes = run.counters.find(kBytesCounter);
      if (bytes != run.counters.end()) bytes_[name].push_back(bytes->second.value);
    }
  }

  void Finalize() override {
    for (const Figure& figure : Figures()) PrintFigure(figure);
  }

  // Only benchmark errors count; a missed target leaves the exit status at 0.
  bool Failed() const { return !errors_.empty(); }

 private:
  void PrintFigure(const Figure& figure) {
    const std::string baseline = BaselineBenchmarkName(figure.name);
    for (const std::string& name : {figure.name, baseline}) {
      // One failed repetition is enough to replace the figure's line with the error, even if
      // others gave times; the measured half is looked at first.
      if (errors_.count(name) != 0) {
        GetErrorStream() << name << ": " << errors_[name] << '\n';
        return;
      }
    }
    auto& values = figure.quantity == Quantity::Seconds ? seconds_ : bytes_;
    // A command-line filter can pick one half alone, which gives no ratio; testing with count also
    // keeps Median from getting an empty list.
    if (values.count(figure.name) == 0 || values.count(baseline) == 0) return;  // not selected
    PrintFigureLine({figure.name, Median(values[figure.name]), Median(values[baseline]), figure.baseline_name,
                     figure.quantity, figure.target});
  }

  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, std::vector<double>> bytes_;
  std::map<std::string, std::string> errors_;
};

// A failing path fails its figure, not the whole run.
BenchBody Guarded(BenchBody body) {
  return [body = std::move(body)](benchmark::State& state) {
    try {
      body(state);
    } catch (const std::exception& failure) {
      state.SkipWithError(failure.what());
    }
  };
}

void RegisterFigure(Figure figure, BenchBody measured, BenchBody baseline) {
  // Copied first, because the move below may empty figure.name and both registrations need it.
  const std::string name = figure.name;
  Figures().push_back(std::move(figure));
  benchmark::RegisterBenchmark(name.c_str(), Guarded(std::move(measured)))->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(BaselineBenchmarkName(name).c_str(), Guarded(std::move(baseline)))->Unit(benchmark::kMicrosecond);
}

}  // namespace

void AddFigure(const std::string& name, BenchBody measured, const std::string& baseline_name, BenchBody baseline,
               std::optional<Target> target) {
  RegisterFigure({name, baseline_name, target}, std::move(measured), std::move(baseline));
}

void AddBytesFigure(const std::string& name, BenchBody measured, const std::string& baseline_name, BenchBody baseline) {
  RegisterFigure({name, baseline_name, std::nullopt, Quantity::Bytes}, std::move(measured), std::move(baseline));
}

int RunFigures() {
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  DropFigures();
  return reporter.Failed() ? 1 : 0;
}

void DropFigures() {
  benchmark::ClearRegisteredBenchmarks();
  benchmark::Shutdown();
}

}  // namespace sarovin::bench
