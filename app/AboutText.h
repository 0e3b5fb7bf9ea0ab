#pragma once
// The texts built from the build-time settings: the window caption and the about message.

#include "data/ThaiText.h"

namespace sarovin {

struct DictionaryDescription {
  ThaiText title;
  ThaiText edition;
  ThaiText compiler;
  ThaiText research_system_name;
  ThaiText contact_address;
};

// The settings this program was built with.
DictionaryDescription BuiltInDescription();

ThaiText WindowCaption(const DictionaryDescription& description);

// Six lines joined by single carriage returns, with no line feed and nothing after the last line.
ThaiText AboutText(const DictionaryDescription& description);

}  // namespace sarovin
