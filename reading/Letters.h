#pragma once
// What each Thai consonant letter is for the reading: its class, the sound it begins a syllable
// with, and the sound it ends one with.

#include "reading/ThaiReading.h"

namespace sarovin::reading {

// The code page 874 byte of a Thai character, for naming letters in this library's source: the
// code page puts U+0E01..U+0E5B at 0xA1..0xFB in order.
constexpr char Cp874(char32_t thai) { return static_cast<char>(thai - U'\u0E01' + 0xA1); }

enum class Sound : unsigned char { Glottal, K, Kh, Ng, C, Ch, S, Y, D, T, Th, N, B, P, Ph, F, M, R, L, W, H };

struct LetterFacts {
  ConsonantClass consonant_class;
  Sound initial;
  Final final;  // None where the letter ends no syllable (ห, อ, ฮ)
};

// The consonant letters ก..ฮ (ฤ and ฦ are read as vowels, not here).
bool IsConsonant(char byte);
const LetterFacts& FactsOf(char consonant);

bool IsLowSonorant(char consonant);

// The everyday letter of the same sound and class, with which a reading is written (ธ as ท, ศ as ส).
char PlainLetter(char consonant);  // ง ญ น ม ย ร ล ว: the letters a leading ห or อ takes

}  // namespace sarovin::reading
