/*
 * Sorts a selection into one of three outcomes, trimming it only for the last.
 */
#include "input/SelectionPick.h"

namespace sarovin {
namespace {

// Without the cast, Thai bytes would be negative where char is signed and be trimmed as blanks.
bool IsBlankOrControl(char byte) { return static_cast<unsigned char>(byte) <= 0x20; }

}  // namespace

ThaiText TrimBlanksAndControls(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlankOrControl(text[begin])) ++begin;
  while (end > begin && IsBlankOrControl(text[end - 1])) --end;
  return ThaiText(text.substr(begin, end - begin));
}

SelectionPick PickSelection(std::string_view selected, std::string_view search_text) {
  if (selected.empty()) return {SelectionPick::Nothing, {}};
  if (selected == search_text) return {SelectionPick::ReturnFocus, {}};
  // A selection of blanks alone gives an empty text.
  return {SelectionPick::SetSearchText, TrimBlanksAndControls(selected)};
}

}  // namespace sarovin
