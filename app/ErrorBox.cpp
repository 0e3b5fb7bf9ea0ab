/*
 * Turns an exception from a handler into a message for one replaceable reporter. Guarded picks the
 * text; the default reporter passes it through ErrorBoxText before showing it, so a replacement
 * receives it unpunctuated.
 */
#include "app/ErrorBox.h"

#include <exception>
#include <new>

#include "app/MessageBox.h"
#include "data/Failure.h"

namespace sarovin {
namespace {

void ShowErrorBox(const ThaiText& message) { ShowMessageBox(QMessageBox::Critical, ToUnicode(ErrorBoxText(message))); }

ErrorReporter& Reporter() {
  static ErrorReporter reporter = ShowErrorBox;
  return reporter;
}

void Report(const ThaiText& message) noexcept {
  try {
    Reporter()(message);
  } catch (...) {
    // Nothing is left to tell the user with; the handler has ended either way.
  }
}

}  // namespace

bool Guarded(const std::function<void()>& body) noexcept {
  try {
    body();
    return true;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, which would otherwise take it.
    Report("Out of memory");
  } catch (const std::exception& failure) {
    Report(failure.what());
  } catch (...) {
    Report("Unknown failure");
  }
  return false;
}

ThaiText ErrorBoxText(const ThaiText& message) {
  // Compared unsigned, so that Thai bytes, above 0x7F, count as greater than '.': "failed" gains a
  // stop, "failed)" does not.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + '.';
  return message;
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  ErrorReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  return previous;
}

}  // namespace sarovin
