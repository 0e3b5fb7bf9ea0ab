#pragma once
// Text inside the program is code page 874 (Thai) bytes: one byte per Thai letter, vowel sign,
// tone mark or digit, so every length, position and comparison counts bytes. Widgets and the
// database hold Unicode; these functions are the only crossing between the two.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace sarovin {

using ThaiText = std::string;

// Unicode text as shown by a widget or read from the database. Every byte maps to exactly one
// UTF-16 unit, so widget positions equal byte positions.
QString ToUnicode(std::string_view text);

// Code page 874 bytes of a widget's or the database's text. A character that code page 874 cannot
// hold becomes '?', as it would in a code-page text box.
ThaiText ToThai(const QString& text);

// Code page 874 bytes of a constant written as UTF-8 in the source.
ThaiText ThaiFromUtf8(std::string_view utf8);

// UTF-8 of code page 874 bytes, for output to a terminal or a log.
std::string Utf8FromThai(std::string_view text);

// The first character of the text that code page 874 cannot hold, if any.
std::optional<char32_t> FirstCharOutsideThaiCodePage(const QString& text);

}  // namespace sarovin
