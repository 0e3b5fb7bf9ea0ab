#pragma once
// Failures end the handler that met them and are shown in a modal error box. No exception may
// cross a Qt frame, so every entry point from Qt runs its body through Guarded.

#include <functional>

#include "data/ThaiText.h"

namespace sarovin {

using ErrorReporter = std::function<void(const ThaiText& message)>;

// Runs the body; a failure is caught, reported, and ends the body. Returns false after a failure.
bool Guarded(const std::function<void()>& body) noexcept;

// The error box's text: the message, with a full stop added when it is not empty and its last
// byte is greater than that of ".".
ThaiText ErrorBoxText(const ThaiText& message);

// Replaces the reporter (the modal error box by default); returns the previous one. Tests record
// the messages instead of blocking on a box.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// The application title, the caption of every message box.
inline constexpr const char* ApplicationTitle = "Sarovin Dictionary";

}  // namespace sarovin
