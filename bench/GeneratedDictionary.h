#pragma once
// A large made-up dictionary for the store's figures: Thai-like headwords in code page 874, built
// from syllables of an initial consonant (with or without a leading vowel), a vowel, a tone mark
// and a final consonant, one to four syllables a word. Word i is always the same word.

#include <QString>
#include <string>
#include <vector>

#include "ThaiText.h"

namespace sarovin::bench {

std::vector<ThaiText> GeneratedHeadwords(size_t count);

// The database of those headwords in the folder, laid out as lexova-build lays out its own: table
// tlex(keltext, meaning) in the order of the words, then an index on keltext. Written once under a
// name that carries the count (delete it to have it written again); returns its path.
QString EnsureGeneratedDictionary(const std::string& folder, const std::vector<ThaiText>& headwords);

}  // namespace sarovin::bench
