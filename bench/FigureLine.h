#pragma once
// The printed form of a figure: name, median, baseline median, ratio, and what the baseline is.

#include <optional>
#include <string>
#include <vector>

namespace sarovin::bench {

enum class Quantity { Seconds, Bytes };

// What a figure should reach. The ratio to the baseline of the same run decides; a time or a size
// is printed beside it as a guide. A figure whose only goal is a time is decided by its median.
struct Target {
  std::optional<double> ratio_at_most;
  std::optional<double> median_at_most;  // seconds or bytes, as the figure's quantity

  bool MetBy(double median, double ratio) const;
};

struct FigureLine {
  std::string name;  // UTF-8
  double median;
  double baseline_median;
  std::string baseline_name;
  Quantity quantity = Quantity::Seconds;
  std::optional<Target> target = std::nullopt;
};

void PrintFigureHeader();
void PrintFigureLine(const FigureLine& line);

double Median(std::vector<double> values);

}  // namespace sarovin::bench
