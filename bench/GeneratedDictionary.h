#pragma once
// A large made-up dictionary for the store's figures: Thai-like headwords in code page 874, built
// from syllables of an initial consonant (with or without a leading vowel), a vowel, a tone mark
// and a final consonant, one to four syllables a word. Word i is always the same word.

#include <QString>
#include <string>
#include <vector>

#include "data/ThaiText.h"

namespace sarovin::bench {

std::vector<ThaiText> GeneratedHeadwords(size_t count);

// The dictionary of those headwords, written by lexova-build's own writer into a folder under the
// given one that carries the count (delete it to have it written again); returns the database's path.
QString EnsureGeneratedDictionary(const std::string& folder, const std::vector<ThaiText>& headwords);

}  // namespace sarovin::bench
