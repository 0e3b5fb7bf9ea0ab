#pragma once
// Search texts picked from a list of headwords, so that every figure runs on text the data really
// holds.

#include <string>
#include <vector>

#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"

namespace sarovin::bench {

// The non-empty slots of the table, in slot order.
std::vector<ThaiText> SlotTexts(const HeadwordTable& headwords);

// The prefix of the given length that begins the most headwords.
ThaiText MostCommonPrefix(const std::vector<ThaiText>& words, size_t length);

// The first headword of exactly the given length.
ThaiText FirstWordOfLength(const std::vector<ThaiText>& words, size_t length);

// The longest headword, repeated as far as the given length: a text as long as a search text gets.
ThaiText LongestWordExtendedTo(const std::vector<ThaiText>& words, size_t length);

// How many headwords begin with the text.
size_t CountBeginningWith(const std::vector<ThaiText>& words, const ThaiText& text);

// The text in UTF-8 and in quotes, for figure names.
std::string Quoted(const ThaiText& text);

}  // namespace sarovin::bench
