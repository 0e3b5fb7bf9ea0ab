#pragma once
// Long texts made of numbered lines, no line like another: index files and long meanings.

#include <string>
#include <string_view>

namespace sarovin::fixture {

// The lines `before` n `after` for n from `first` to `last`, each ended by CR LF. The text is in
// the encoding of `before` and `after` (UTF-8 or code page 874); the numbers are ASCII digits.
inline std::string NumberedLines(std::string_view before, int first, int last, std::string_view after = {}) {
  std::string lines;
  for (int n = first; n <= last; ++n) lines.append(before).append(std::to_string(n)).append(after).append("\r\n");
  return lines;
}

}  // namespace sarovin::fixture
