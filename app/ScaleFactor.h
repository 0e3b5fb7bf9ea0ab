#pragma once
// The scale Qt is told to draw at (QT_SCALE_FACTOR). At 0, below it, or not a number, Qt shows no
// window and the program hangs, or Qt ignores it: the program refuses it before Qt starts.

#include <optional>
#include <string>
#include <string_view>

namespace sarovin {

// Whether Qt can draw at this QT_SCALE_FACTOR: a finite number above 0, as Qt reads numbers (a
// C-locale decimal, blanks around it allowed). Empty counts as unset.
bool UsableScaleFactor(std::string_view value);

// The line to print, ending in a line feed, when QT_SCALE_FACTOR is set to a scale Qt cannot draw
// at; none when it is unset or usable.
std::optional<std::string> UnusableScaleFactorMessage();

}  // namespace sarovin
