#pragma once
// A source dictionary's marked-up meaning as plain text: tags dropped, entities decoded, the line
// breaks and lists that the markup shows kept as line breaks and "• " items.

#include <string>
#include <string_view>

namespace sarovin::tools {

enum class Markup {
  Html,   // white space runs are one space; <br>, <p>, <div>, <li> ... break lines
  Xdxf,   // line breaks as written; <k> that repeats the headword dropped, <tr> in [ ]
  Pango,  // line breaks as written; every tag (<span>, <b>, ...) dropped
};

// The headword serves XDXF's <k>, which often only repeats it.
std::string MarkupToText(std::string_view markup, Markup kind, std::string_view headword = {});

// Unmarked text: CR LF and a lone CR as LF, nothing of white space at its end.
std::string PlainText(std::string_view text);

}  // namespace sarovin::tools
