#pragma once
// A figure is one path of the program measured beside a naive baseline in the same run, so that it
// reads as a ratio that holds on a busy machine. Each figure registers two benchmarks; the report
// prints one line per figure from the median of the repetitions of each.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#include "bench/FigureLine.h"

namespace sarovin::bench {

using BenchBody = std::function<void(benchmark::State&)>;

void AddFigure(const std::string& name, BenchBody measured, const std::string& baseline_name, BenchBody baseline,
               std::optional<Target> target = std::nullopt);

// A figure of bytes: each body sets the counter kBytesCounter in every repetition (a peak of
// memory, say), and the report prints its median instead of the time.
inline constexpr const char* kBytesCounter = "bytes";
void AddBytesFigure(const std::string& name, BenchBody measured, const std::string& baseline_name, BenchBody baseline);

// Runs the figures that the command line selects and prints their lines; returns the exit status
// (1 when a benchmark failed). The figures are dropped afterwards (DropFigures).
int RunFigures();

// Drops every figure registered, and the windows and connections they hold, which must go while Qt
// is still up: after the run, or when setting them up failed part of the way.
void DropFigures();

}  // namespace sarovin::bench
