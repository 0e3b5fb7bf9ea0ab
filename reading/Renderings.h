#pragma once
// A reading written out three ways: in Thai syllables as a Thai dictionary writes a reading
// (สะ-หฺวัด-ดี), in a learner's romanisation with tone marks (sà-wàt-dii: mid unmarked, low grave,
// falling circumflex, high acute, rising caron, long vowels doubled), and in IPA with the same tone
// diacritics (/sà.wàt.diː/). What is not Thai is written as it stands in the headword.

#include <cstddef>
#include <string>
#include <string_view>

#include "reading/ThaiReading.h"

namespace sarovin::reading {

// Code page 874 bytes, like the headword.
std::string ThaiSyllables(const Reading& reading);
// UTF-8.
std::string Romanised(const Reading& reading);
std::string Ipa(const Reading& reading);

// The reading as espeak-ng takes it with phonemes inline (UTF-8): each Thai word as its phonemes
// within [[ ]], the vowels where they are heard (espeak-ng's own Thai rules say a vowel written
// before its consonant before it) and each syllable's tone; what is not Thai as it stands.
std::string EspeakInput(const Reading& reading);

// The three renderings on three lines (UTF-8), the romanisation followed by " (?)" where the
// reading is unsure; empty for a text with no Thai word.
std::string ReadingLines(const Reading& reading);

// A headword's reading lines, for a headword of at most MaxReadHeadwordLength bytes: a longer
// one (a phrase or a whole text kept as a headword) gets none, so that showing it costs the window
// no more than a short one.
inline constexpr std::size_t MaxReadHeadwordLength = 200;
std::string HeadwordReadingLines(std::string_view headword);

}  // namespace sarovin::reading
