/*
 * Turns a headword table into a plain list of words and picks benchmark search texts from it.
 * SlotTexts builds the list, and the other functions scan it from start to end, with lengths in
 * bytes. A picker that finds no fitting headword throws instead of returning an empty text.
 */
#include "bench/SearchTexts.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace sarovin::bench {

std::vector<ThaiText> SlotTexts(const HeadwordTable& headwords) {
  std::vector<ThaiText> words;
  for (int k = 1; k <= headwords.FilledCount(); ++k) {
    if (!headwords.Slot(k).empty()) words.emplace_back(headwords.Slot(k));
  }
  return words;
}

ThaiText MostCommonPrefix(const std::vector<ThaiText>& words, size_t length) {
  std::map<ThaiText, size_t> counts;
  ThaiText best;
  for (const ThaiText& word : words) {
    if (word.size() < length) continue;
    const ThaiText prefix = word.substr(0, length);
    // The empty starting best counts 0, so the first prefix replaces it. A tie changes nothing:
    // for a, b, b, a the result is b, which reached 2 first.
    if (++counts[prefix] > counts[best]) best = prefix;
  }
  if (best.empty()) throw std::runtime_error("no headword of " + std::to_string(length) + " bytes");
  return best;
}

ThaiText FirstWordOfLength(const std::vector<ThaiText>& words, size_t length) {
  const auto found = std::find_if(words.begin(), words.end(), [&](const ThaiText& word) { return word.size() == length; });
  if (found == words.end()) throw std::runtime_error("no headword of exactly " + std::to_string(length) + " bytes");
  return *found;
}

ThaiText LongestWordExtendedTo(const std::vector<ThaiText>& words, size_t length) {
  const auto longest = std::max_element(words.begin(), words.end(), [](const ThaiText& x, const ThaiText& y) { return x.size() < y.size(); });
  if (longest == words.end()) throw std::runtime_error("no headwords");
  // The longest word must be non-empty for the loop to end; SlotTexts ensures this by dropping
  // empty slots. A 4-byte word and length 10 give three copies, cut from 12 bytes to 10.
  ThaiText text;
  while (text.size() < length) text += *longest;
  return text.substr(0, length);
}

size_t CountBeginningWith(const std::vector<ThaiText>& words, const ThaiText& text) {
  return static_cast<size_t>(std::count_if(words.begin(), words.end(), [&](const ThaiText& word) { return word.starts_with(text); }));
}

std::string Quoted(const ThaiText& text) { return '"' + Utf8FromThai(text) + '"'; }

}  // namespace sarovin::bench
