#pragma once
// The one kind of failure the program reports to the user: its message is code page 874 text,
// shown as it stands in the error box.

#include <stdexcept>

#include "data/ThaiText.h"

namespace sarovin {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const ThaiText& message) : std::runtime_error(message) {}
  ThaiText Message() const { return what(); }
};

}  // namespace sarovin
