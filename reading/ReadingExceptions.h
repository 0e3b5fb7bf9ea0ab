#pragma once
// The words whose reading the rules of Thai spelling do not give: irregular words (ก็, เพชร,
// สามารถ ...) and Pali/Sanskrit compounds with a linking syllable (ราชการ, สุขภาพ ...). Each is
// given as a Thai dictionary writes its reading, syllables split by "-", which the rules then read
// as plain syllables.

#include <string>
#include <vector>

namespace sarovin::reading {

struct IrregularWord {
  std::string word;        // code page 874
  std::string respelling;  // code page 874, syllables split by '-'
  bool inside_words;       // also found where it begins a syllable of a longer word (น้ำแข็ง)
};

// Longest words first, so that the longest match wins.
const std::vector<IrregularWord>& IrregularWords();

}  // namespace sarovin::reading
