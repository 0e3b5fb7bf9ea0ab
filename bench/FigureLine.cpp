/*
 * Turns measured figures into aligned text lines and judges them against their targets. The header
 * and the figure lines share the same column widths, so a change to one format string needs the
 * same change in the other. Values pass through one formatter chosen by quantity, and the target
 * column reuses it with the padding stripped. The median that callers feed into a line is computed
 * here too.
 */
#include "bench/FigureLine.h"

#include <algorithm>
#include <cstdio>

namespace sarovin::bench {
namespace {

constexpr int kNameColumns = 52;

// Thai vowel signs and tone marks sit on the letter before them and take no column of their own.
bool IsThaiCombiningMark(char32_t code_point) {
  // U+0E33 lies outside these ranges and so counts as a column.
  return code_point == 0x0E31 || (code_point >= 0x0E34 && code_point <= 0x0E3A) ||
         (code_point >= 0x0E47 && code_point <= 0x0E4E);
}

// Columns the UTF-8 text takes on a terminal, so that Thai names still line up.
int DisplayColumns(const std::string& utf8) {
  int columns = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length, and the shifted mask below keeps its payload bits.
    // For E0 B8 B1 the length is 3 and the mask 0x0F, which leaves 0; the next two bytes make
    // 0x38, then 0xE31, a mark that adds no column.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    // The second bound keeps a sequence cut off at the end of the text from reading past it.
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (!IsThaiCombiningMark(code_point)) ++columns;
    i += length;
  }
  return columns;
}

std::string PaddedName(const std::string& name) {
  // A name too long for its column still gets one space, and the count never goes negative before
  // the cast.
  return name + std::string(static_cast<size_t>(std::max(1, kNameColumns - DisplayColumns(name))), ' ');
}

std::string FormatSeconds(double seconds) {
  // Eight places, a space and a two-letter unit make the 11 columns that the header reserves:
  // 0.0015 prints as 1.50 ms after four spaces.
  char text[32];
  if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%8.2f ms", seconds * 1e3);
  } else if (seconds >= 1e-6) {
    std::snprintf(text, sizeof text, "%8.2f us", seconds * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%8.1f ns", seconds * 1e9);
  }
  return text;
}

std::string FormatBytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.1f MB", bytes / (1024.0 * 1024.0));
  return text;
}

std::string Format(double value, Quantity quantity) {
  return quantity == Quantity::Seconds ? FormatSeconds(value) : FormatBytes(value);
}

// Without the padding of the columns: "1.00 ms", "35.0 MB".
std::string FormatShort(double value, Quantity quantity) {
  std::string text = Format(value, quantity);
  return text.substr(text.find_first_not_of(' '));
}

// Just fits a text such as "ratio <= 0.50 (<= 10.00 ms)"; a longer one is not cut but pushes the
// rest of its line right.
constexpr int kTargetColumns = 27;

std::string TargetText(const std::optional<Target>& target, Quantity quantity) {
  if (!target) return "";
  std::string text;
  if (target->ratio_at_most) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", *target->ratio_at_most);
    text = std::string("ratio <= ") + ratio;
  }
  if (target->median_at_most) {
    const std::string median = "<= " + FormatShort(*target->median_at_most, quantity);
    text = text.empty() ? median : text + " (" + median + ")";
  }
  return text;
}

std::string Verdict(const FigureLine& line) {
  if (!line.target) return "";
  return line.target->MetBy(line.median, line.median / line.baseline_median) ? "met" : "missed";
}

}  // namespace

// A ratio limit decides alone, even when the median misses its own limit; a target with neither
// limit is never met.
bool Target::MetBy(double median, double ratio) const {
  if (ratio_at_most) return ratio <= *ratio_at_most;
  return median_at_most && median <= *median_at_most;
}

void PrintFigureHeader() {
  std::printf("%s%11s  %11s  %7s  %-*s  %-6s  %s\n", PaddedName("figure").c_str(), "median", "baseline", "ratio",
              kTargetColumns, "target", "", "baseline is");
  std::fflush(stdout);
}

void PrintFigureLine(const FigureLine& line) {
  std::printf("%s%s  %s  %7.2f  %-*s  %-6s  %s\n", PaddedName(line.name).c_str(),
              Format(line.median, line.quantity).c_str(), Format(line.baseline_median, line.quantity).c_str(),
              line.median / line.baseline_median, kTargetColumns, TargetText(line.target, line.quantity).c_str(),
              Verdict(line).c_str(), line.baseline_name.c_str());
  std::fflush(stdout);
}

// Takes its own copy, since the selection reorders the values; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  if (values.size() % 2 == 1) return values[middle];
  const double upper = values[middle];
  // After the selection nothing before the middle is greater than it, so the largest of that half
  // is the other middle value: 4, 1, 3, 2 gives 3 and 2, hence 2.5.
  return (upper + *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle))) / 2;
}

}  // namespace sarovin::bench
