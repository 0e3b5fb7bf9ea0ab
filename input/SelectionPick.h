#pragma once
// Picking a word in the entry panel: what a selection made there does to the search text.

#include <string_view>

#include "data/ThaiText.h"

namespace sarovin {

struct SelectionPick {
  enum Action {
    Nothing,              // no selection: a click that only placed the caret
    ReturnFocus,          // the selection is the search text already
    SetSearchText,        // make `text` the search text (a change only when it differs)
  };
  Action action = Nothing;
  ThaiText text;
};

// The selection equal to the search text byte for byte returns the focus; any other selection,
// with its control bytes and blanks at both ends trimmed, becomes the search text.
SelectionPick PickSelection(std::string_view selected, std::string_view search_text);

// The text without its leading and trailing bytes 0x00 to 0x20.
ThaiText TrimBlanksAndControls(std::string_view text);

}  // namespace sarovin
