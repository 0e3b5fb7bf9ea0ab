#pragma once
// The printed form of a figure: name, median, baseline median, ratio, and what the baseline is.

#include <string>
#include <vector>

namespace sarovin::bench {

enum class Quantity { Seconds, Bytes };

struct FigureLine {
  std::string name;  // UTF-8
  double median;
  double baseline_median;
  std::string baseline_name;
  Quantity quantity = Quantity::Seconds;
};

void PrintFigureHeader();
void PrintFigureLine(const FigureLine& line);

double Median(std::vector<double> values);

}  // namespace sarovin::bench
