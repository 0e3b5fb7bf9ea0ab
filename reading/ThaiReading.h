#pragma once
// How a Thai headword is read: its syllables, each with its sounds and tone, found by the rules of
// Thai spelling (consonant classes, live and dead syllables, tone marks, leading and surrounding
// vowels, clusters, leading ห and อ, implicit vowels, the silencing mark) over code page 874 bytes,
// with a small table of words the rules read wrongly (ReadingExceptions.h).
//
// Where the spelling leaves the reading open (a run of consonants without a vowel sign, ฤ, ๆ after
// a longer word, ฯ, Thai digits), the common reading is chosen and the syllable or the segment is
// marked unsure.

#include <string>
#include <string_view>
#include <vector>

namespace sarovin::reading {

enum class ConsonantClass : unsigned char { Mid, High, Low };
enum class Tone : unsigned char { Mid, Low, Falling, High, Rising };

// The vowel's quality; its length is kept beside it. Am, ai and ao are a short a with the final m,
// j or w; they are spelt by their own signs (ำ, ใ/ไ, เ-า).
enum class Vowel : unsigned char { A, I, Ue, U, E, Ae, O, Or, Oe, Ia, Uea, Ua };

enum class Final : unsigned char { None, K, T, P, M, N, Ng, J, W };

// How the syllable's initial is led: by a written ห (หมา), by the tone of an implicit-a syllable
// before it (สะ-หฺวัด, written หฺ in a reading), or by อ (อย่า, อยู่, อย่าง, อยาก).
enum class Leader : unsigned char { None, WrittenHo, ImplicitHo, O };

struct Syllable {
  char initial = 0;  // the code page 874 letter whose sound begins the syllable (ซ for the ทร of ทราย)
  char cluster = 0;  // ร, ล or ว of a true cluster (กร, ปล, คว ...), else 0
  Leader leader = Leader::None;
  ConsonantClass consonant_class = ConsonantClass::Mid;  // after any leader: the class the tone follows
  Vowel vowel = Vowel::A;
  bool long_vowel = false;
  Final final = Final::None;
  Tone tone = Tone::Mid;
  bool mai_muan = false;  // a short ai written ใ, not ไ
  bool unsure = false;

  friend bool operator==(const Syllable&, const Syllable&) = default;
};

// A headword splits into Thai words and what lies between them (digits, Latin letters, spaces,
// punctuation), which is read as written.
struct Segment {
  std::string literal;               // code page 874 bytes read as written; empty for a Thai word
  std::vector<Syllable> syllables;   // a Thai word's syllables
  bool from_exception = false;       // some part of the word came from the table of irregular words
  bool unsure = false;               // the segment as a whole is unsure (ๆ, ฯ, Thai digits)
};

struct Reading {
  std::vector<Segment> segments;

  bool Unsure() const;
  bool FromException() const;
  bool HasThai() const;
};

// The reading of code page 874 text.
Reading ReadThai(std::string_view text);

// The tone a syllable gets from its class, its tone mark (0 or one of ่ ้ ๊ ๋ in code page 874)
// and whether it is live.
Tone ToneOf(ConsonantClass consonant_class, char tone_mark, bool long_vowel, Final final);

}  // namespace sarovin::reading
