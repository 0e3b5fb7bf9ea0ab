/*
 * Turns a parsed Reading into text for people and for espeak-ng. Written walks the segments,
 * copies what is not Thai and hands each syllable to one of the syllable writers. The Thai writer
 * works backwards from sound and tone to signs and a tone mark, so its spelling can differ from
 * the headword's. The romanisation and the IPA share one path, with Style choosing the tables.
 * Those tables are indexed by enumerator value, so their order must follow the enums. Thai
 * syllables stay in code page 874 until ReadingLines converts them, while the other renderings are
 * UTF-8 from the start.
 */
#include "reading/Renderings.h"

#include <array>
#include <initializer_list>

#include "data/ThaiText.h"
#include "reading/Letters.h"

namespace sarovin::reading {
namespace {

// ---- Thai syllables ----

char FinalLetter(Final final) {
  switch (final) {
    case Final::K: return Cp874(U'ก');
    case Final::T: return Cp874(U'ด');
    case Final::P: return Cp874(U'บ');
    case Final::M: return Cp874(U'ม');
    case Final::N: return Cp874(U'น');
    case Final::Ng: return Cp874(U'ง');
    case Final::J: return Cp874(U'ย');
    case Final::W: return Cp874(U'ว');
    case Final::None: break;
  }
  // Zero means there is no letter to write; ThaiSyllable appends the result only while write_final
  // holds, so that no NUL byte gets into the text.
  return 0;
}

// A leader the syllable takes from the one before is written (หฺ) only where the initial's own
// class would say another tone (สะ-หฺวัด, but อะ-เม-ริ-กา).
bool WritesImplicitHo(const Syllable& s) {
  // The tone is worked out again from the initial's own class and compared. The ว of สวัสดี is a
  // low letter, which with a short vowel and final t would be high, but the syllable is low, so หฺ
  // is written. The ม of อเมริกา is mid either way.
  return s.leader == Leader::ImplicitHo &&
         ToneOf(FactsOf(s.initial).consonant_class, 0, s.long_vowel, s.final) != s.tone;
}

// The class of the letters the reading is written with: a leader's, or the initial's own.
ConsonantClass WrittenClass(const Syllable& s) {
  // The class follows the ห on the page, not the class the syllable was read with. In จมูก the ม
  // borrowed the mid class of จ, but the reading is written จะ-หฺมูก, so its tone mark must be
  // chosen as for a high letter.
  if (WritesImplicitHo(s)) return ConsonantClass::High;
  switch (s.leader) {
    case Leader::WrittenHo: return ConsonantClass::High;
    case Leader::ImplicitHo: break;
    case Leader::O: return ConsonantClass::Mid;
    case Leader::None: break;
  }
  return FactsOf(s.initial).consonant_class;
}

// The tone mark that gives the syllable its tone when written with its letters.
char ToneMarkFor(const Syllable& s) {
  const ConsonantClass written = WrittenClass(s);
  // Each mark is tried through ToneOf until one gives the wanted tone, with no mark first so that
  // a needless one is never written. For น้าม (low class, long, high tone) no mark gives mid, ่
  // gives falling and ้ gives high, so ้ is taken before ๊ is tried.
  for (char mark : {'\0', Cp874(U'่'), Cp874(U'้'), Cp874(U'๊'), Cp874(U'๋')})
    if (ToneOf(written, mark, s.long_vowel, s.final) == s.tone) return mark;
  // No mark gives this tone with these letters, so the syllable is written unmarked.
  return 0;
}

// A written ห stands bare, while an implied one carries ฺ to show that it is not in the headword.
// The same ฺ joins the letters of a cluster, as in กฺรม for กรม.
std::string WrittenInitial(const Syllable& s) {
  std::string letters;
  if (s.leader == Leader::WrittenHo) letters += Cp874(U'ห');
  if (WritesImplicitHo(s)) letters += {Cp874(U'ห'), Cp874(U'ฺ')};
  if (s.leader == Leader::O) letters += Cp874(U'อ');
  letters += PlainLetter(s.initial);
  if (s.cluster) letters += {Cp874(U'ฺ'), s.cluster};
  return letters;
}

// One syllable as a Thai dictionary writes its reading: the vowel by its own signs, the final by
// the letter of its sound, the tone by the mark it needs.
std::string ThaiSyllable(const Syllable& s) {
  const char tone = ToneMarkFor(s);
  const char final_letter = FinalLetter(s.final);
  const bool closed = s.final != Final::None;
  std::string before;  // a leading vowel
  std::string sign;    // a vowel written above or below the initial
  std::string after;   // what follows the initial and its tone mark, the final excepted
  // Cleared below where the vowel's spelling already contains the final.
  bool write_final = closed;
  switch (s.vowel) {
    // Short a before y, w or m is spelled ไ or ใ, เ-า and ำ, which include the final; adding its
    // letter would give ทำ an extra ม. Long a keeps า and a separate final, as in ด้าย.
    case Vowel::A:
      if (!s.long_vowel && s.final == Final::J) { before = s.mai_muan ? Cp874(U'ใ') : Cp874(U'ไ'); write_final = false; }
      else if (!s.long_vowel && s.final == Final::W) { before = Cp874(U'เ'); after = Cp874(U'า'); write_final = false; }
      else if (!s.long_vowel && s.final == Final::M) { after = Cp874(U'ำ'); write_final = false; }
      else if (s.long_vowel) after = Cp874(U'า');
      else if (closed) sign = Cp874(U'ั');
      else after = Cp874(U'ะ');
      break;
    case Vowel::I: sign = s.long_vowel ? Cp874(U'ี') : Cp874(U'ิ'); break;
    case Vowel::Ue:
      sign = s.long_vowel ? Cp874(U'ื') : Cp874(U'ึ');
      if (s.long_vowel && !closed) after = Cp874(U'อ');
      break;
    case Vowel::U: sign = s.long_vowel ? Cp874(U'ู') : Cp874(U'ุ'); break;
    case Vowel::E:
    case Vowel::Ae:
      before = s.vowel == Vowel::E ? Cp874(U'เ') : Cp874(U'แ');
      if (!s.long_vowel && !closed) after = Cp874(U'ะ');
      // ็ and a tone mark are not written on the same letter, so the tone mark wins: เก่ง is short
      // but has no ็. The short ɔ below follows the same rule.
      if (!s.long_vowel && closed && !tone) sign = Cp874(U'็');
      break;
    case Vowel::O:
      // A short o before a final has no sign at all: คน is just its two letters.
      if (s.long_vowel || !closed) before = Cp874(U'โ');
      if (!s.long_vowel && !closed) after = Cp874(U'ะ');
      break;
    case Vowel::Or:
      if (!s.long_vowel && !closed) { before = Cp874(U'เ'); after = {Cp874(U'า'), Cp874(U'ะ')}; }
      else {
        if (!s.long_vowel && !tone) sign = Cp874(U'็');
        after = Cp874(U'อ');
      }
      break;
    case Vowel::Oe:
      // An open syllable takes อ, with ะ when short. Before a final the sign is ิ, except before
      // ย, where เ and ย alone spell the vowel (เลย). Length is not shown in a closed syllable.
      before = Cp874(U'เ');
      if (!closed) after = s.long_vowel ? std::string{Cp874(U'อ')} : std::string{Cp874(U'อ'), Cp874(U'ะ')};
      else if (s.final != Final::J) sign = Cp874(U'ิ');
      break;
    case Vowel::Ia:
    case Vowel::Uea:
      before = Cp874(U'เ');
      sign = s.vowel == Vowel::Ia ? Cp874(U'ี') : Cp874(U'ื');
      after = s.vowel == Vowel::Ia ? Cp874(U'ย') : Cp874(U'อ');
      if (!s.long_vowel && !closed) after += Cp874(U'ะ');
      break;
    case Vowel::Ua:
      // Before a final, ว alone stands for the vowel (ทวน); an open syllable also needs ั (ตัว).
      if (closed) after = Cp874(U'ว');
      else {
        sign = Cp874(U'ั');
        after = Cp874(U'ว');
        if (!s.long_vowel) after += Cp874(U'ะ');
      }
      break;
  }
  // The tone mark has to follow a sign above or below the letter and come before anything on the
  // line, as in น, ้, า, ม for น้าม.
  std::string written = before + WrittenInitial(s) + sign;
  if (tone) written += tone;
  written += after;
  if (write_final) written += final_letter;
  return written;
}

// ---- romanisation and IPA ----

enum class Style { Learner, Ipa };

std::string InitialSound(Sound sound, Style style) {
  static constexpr std::array<const char*, 21> kLearner = {"",  "g", "k", "ng", "j", "ch", "s",
                                                           "y", "d", "dt", "t", "n", "b", "bp",
                                                           "p", "f", "m", "r", "l", "w", "h"};
  static constexpr std::array<const char*, 21> kIpa = {"ʔ", "k", "kʰ", "ŋ", "t͡ɕ", "t͡ɕʰ", "s",
                                                       "j", "d", "t", "tʰ", "n", "b", "p",
                                                       "pʰ", "f", "m", "r", "l", "w", "h"};
  // Both tables hold one entry for each of the 21 Sound enumerators, in their order; a new sound
  // needs an entry at the same place here and in EspeakSyllable.
  const auto index = static_cast<std::size_t>(sound);
  return style == Style::Learner ? kLearner[index] : kIpa[index];
}

std::string VowelSound(const Syllable& s, Style style) {
  struct Pair { const char* short_form; const char* long_form; };
  static constexpr std::array<Pair, 12> kLearner = {{{"a", "aa"}, {"i", "ii"}, {"ʉ", "ʉʉ"}, {"u", "uu"},
                                                     {"e", "ee"}, {"ɛ", "ɛɛ"}, {"o", "oo"}, {"ɔ", "ɔɔ"},
                                                     {"ə", "əə"}, {"ia", "iia"}, {"ʉa", "ʉʉa"}, {"ua", "uua"}}};
  static constexpr std::array<Pair, 12> kIpa = {{{"a", "aː"}, {"i", "iː"}, {"ɯ", "ɯː"}, {"u", "uː"},
                                                 {"e", "eː"}, {"ɛ", "ɛː"}, {"o", "oː"}, {"ɔ", "ɔː"},
                                                 {"ɤ", "ɤː"}, {"ia", "iə"}, {"ɯa", "ɯə"}, {"ua", "uə"}}};
  const Pair& pair = (style == Style::Learner ? kLearner : kIpa)[static_cast<std::size_t>(s.vowel)];
  return s.long_vowel ? pair.long_form : pair.short_form;
}

std::string FinalSound(const Syllable& s, Style style) {
  switch (s.final) {
    case Final::None: return "";
    case Final::K: return "k";
    case Final::T: return "t";
    case Final::P: return "p";
    case Final::M: return "m";
    case Final::N: return "n";
    case Final::Ng: return style == Style::Learner ? "ng" : "ŋ";
    case Final::J: return style == Style::Learner ? "i" : "j";
    case Final::W:
      if (style == Style::Ipa) return "w";
      // After i or u the glide is written u, after other vowels o, so นิ้ว ends in "íu" and แมว in
      // "ɛɛo".
      return s.vowel == Vowel::I || s.vowel == Vowel::U ? "u" : "o";
  }
  return "";
}

// The tone as a diacritic on the first vowel letter: precomposed where Unicode has the letter,
// else the combining mark after it.
std::string WithTone(const std::string& vowel, Tone tone) {
  if (tone == Tone::Mid) return vowel;
  static constexpr const char* kCombining[] = {"", "\u0300", "\u0302", "\u0301", "\u030C"};
  struct Precomposed { char letter; const char* forms[5]; };
  static constexpr Precomposed kPrecomposed[] = {
      {'a', {"a", "à", "â", "á", "ǎ"}}, {'e', {"e", "è", "ê", "é", "ě"}}, {'i', {"i", "ì", "î", "í", "ǐ"}},
      {'o', {"o", "ò", "ô", "ó", "ǒ"}}, {'u', {"u", "ù", "û", "ú", "ǔ"}}};
  const auto t = static_cast<std::size_t>(tone);
  // Only the first letter is replaced, so a long "aa" with a low tone becomes "àa". The one-byte
  // cut is right because these five letters are ASCII.
  for (const Precomposed& p : kPrecomposed)
    if (vowel[0] == p.letter) return p.forms[t] + vowel.substr(1);
  // The first letter is a two-byte UTF-8 letter (ɛ ɔ ʉ ə ɯ ɤ).
  return vowel.substr(0, 2) + kCombining[t] + vowel.substr(2);
}

// The leader is not spoken and is not looked at here: its effect is already in the tone.
std::string SpokenSyllable(const Syllable& s, Style style) {
  std::string spoken = InitialSound(FactsOf(s.initial).initial, style);
  if (s.cluster) spoken += InitialSound(FactsOf(s.cluster).initial, style);
  return spoken + WithTone(VowelSound(s, style), s.tone) + FinalSound(s, style);
}

// espeak-ng's Thai phonemes: the tone is a digit after the vowel. Its digits were measured on the
// pitch of [[na:1]] .. [[na:5]]: 1 climbs from low to high, 2 stays low, 3 stays in the middle, 4
// stays high, 5 rises a little and falls.
std::string EspeakSyllable(const Syllable& s) {
  static constexpr std::array<const char*, 21> kInitial = {"?", "k", "kh", "N", "c", "ch", "s", "j", "d", "t", "th",
                                                           "n", "b", "p", "ph", "f", "m", "r", "l", "w", "h"};
  struct Pair { const char* short_form; const char* long_form; };
  static constexpr std::array<Pair, 12> kVowel = {{{"a", "a:"}, {"i", "i:"}, {"ue", "ue:"}, {"u", "u:"},
                                                   {"e", "e:"}, {"ae", "ae:"}, {"o", "o:"}, {"O", "O:"},
                                                   {"oe", "oe:"}, {"ia", "ia"}, {"uea", "uea"}, {"ua", "ua"}}};
  static constexpr std::array<const char*, 5> kTone = {"3", "2", "5", "4", "1"};
  static constexpr std::array<const char*, 9> kFinal = {"", "k", "t", "p", "m", "n", "N", "j", "w"};
  // Initial, cluster letter, vowel, tone digit and final follow each other directly. The second
  // syllable of สวัสดี is "wa2t", and the whole word reaches espeak-ng as [[sa2wa2tdi:3]].
  std::string spoken = kInitial[static_cast<std::size_t>(FactsOf(s.initial).initial)];
  if (s.cluster) spoken += kInitial[static_cast<std::size_t>(FactsOf(s.cluster).initial)];
  const Pair& vowel = kVowel[static_cast<std::size_t>(s.vowel)];
  return spoken + (s.long_vowel ? vowel.long_form : vowel.short_form) + kTone[static_cast<std::size_t>(s.tone)] +
         kFinal[static_cast<std::size_t>(s.final)];
}

// The literal must end up in the same encoding as the syllables that write_syllable returns, which
// is what literal_as_utf8 selects. The separator goes only between syllables of one segment, and
// the open and close marks go round each Thai word.
template <typename WriteSyllable>
std::string Written(const Reading& reading, const char* separator, WriteSyllable write_syllable,
                    bool literal_as_utf8, const char* word_open = "", const char* word_close = "") {
  std::string text;
  for (const Segment& segment : reading.segments) {
    if (!segment.literal.empty()) {
      text += literal_as_utf8 ? Utf8FromThai(segment.literal) : segment.literal;
      continue;
    }
    // A segment can have neither literal nor syllables, such as the one kept for a ๆ with no word
    // before it. Skipping it avoids an empty pair of marks; its unsure flag still reaches
    // Reading::Unsure.
    if (segment.syllables.empty()) continue;
    text += word_open;
    for (std::size_t i = 0; i < segment.syllables.size(); ++i) {
      if (i) text += separator;
      text += write_syllable(segment.syllables[i]);
    }
    text += word_close;
  }
  return text;
}

}  // namespace

// Literals stay in code page 874 here because ReadingLines converts the whole string; converting
// them earlier would encode them twice.
std::string ThaiSyllables(const Reading& reading) { return Written(reading, "-", ThaiSyllable, false); }

std::string Romanised(const Reading& reading) {
  return Written(reading, "-", [](const Syllable& s) { return SpokenSyllable(s, Style::Learner); }, true);
}

std::string Ipa(const Reading& reading) {
  return Written(reading, ".", [](const Syllable& s) { return SpokenSyllable(s, Style::Ipa); }, true, "/", "/");
}

std::string EspeakInput(const Reading& reading) { return Written(reading, "", EspeakSyllable, true, "[[", "]]"); }

std::string ReadingLines(const Reading& reading) {
  if (!reading.HasThai()) return {};
  // One unsure segment or syllable is enough to mark the whole romanisation.
  return Utf8FromThai(ThaiSyllables(reading)) + "\n" + Romanised(reading) + (reading.Unsure() ? " (?)" : "") + "\n" +
         Ipa(reading);
}

std::string HeadwordReadingLines(std::string_view headword) {
  // The length is tested before parsing, so an overlong headword costs no reading; exactly 200
  // bytes are still read.
  if (headword.size() > MaxReadHeadwordLength) return {};
  return ReadingLines(ReadThai(headword));
}

}  // namespace sarovin::reading
