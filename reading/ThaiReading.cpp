#include "reading/ThaiReading.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "reading/Letters.h"
#include "reading/ReadingExceptions.h"

namespace sarovin::reading {
namespace {

constexpr char kSaraA = Cp874(U'ะ');
constexpr char kMaiHanAkat = Cp874(U'ั');
constexpr char kSaraAa = Cp874(U'า');
constexpr char kSaraAm = Cp874(U'ำ');
constexpr char kSaraI = Cp874(U'ิ');
constexpr char kSaraIi = Cp874(U'ี');
constexpr char kSaraUe = Cp874(U'ึ');
constexpr char kSaraUee = Cp874(U'ื');
constexpr char kSaraU = Cp874(U'ุ');
constexpr char kSaraUu = Cp874(U'ู');
constexpr char kPhinthu = Cp874(U'ฺ');
constexpr char kSaraE = Cp874(U'เ');
constexpr char kSaraAe = Cp874(U'แ');
constexpr char kSaraO = Cp874(U'โ');
constexpr char kMaiMuan = Cp874(U'ใ');
constexpr char kMaiMalai = Cp874(U'ไ');
constexpr char kLakkhangyao = Cp874(U'ๅ');
constexpr char kMaiYamok = Cp874(U'ๆ');
constexpr char kMaiTaikhu = Cp874(U'็');
constexpr char kMaiEk = Cp874(U'่');
constexpr char kMaiTho = Cp874(U'้');
constexpr char kMaiTri = Cp874(U'๊');
constexpr char kMaiChattawa = Cp874(U'๋');
constexpr char kThanthakhat = Cp874(U'์');
constexpr char kPaiyannoi = Cp874(U'ฯ');
constexpr char kRue = Cp874(U'ฤ');
constexpr char kLue = Cp874(U'ฦ');
constexpr char kHo = Cp874(U'ห');
constexpr char kO = Cp874(U'อ');
constexpr char kRo = Cp874(U'ร');
constexpr char kLo = Cp874(U'ล');
constexpr char kWo = Cp874(U'ว');
constexpr char kYo = Cp874(U'ย');
constexpr char kMo = Cp874(U'ม');
constexpr char kTo = Cp874(U'ต');
constexpr char kBo = Cp874(U'บ');
constexpr char kPho = Cp874(U'ผ');
constexpr char kSo = Cp874(U'ซ');

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

bool IsLeadingVowel(char b) { return Byte(b) >= Byte(kSaraE) && Byte(b) <= Byte(kMaiMalai); }
bool IsFollowingVowel(char b) { return b == kSaraA || b == kSaraAa || b == kSaraAm; }
bool IsAboveOrBelowVowel(char b) {
  return b == kMaiHanAkat || (Byte(b) >= Byte(kSaraI) && Byte(b) <= Byte(kSaraUu));
}
bool IsToneMark(char b) { return Byte(b) >= Byte(kMaiEk) && Byte(b) <= Byte(kMaiChattawa); }
// Signs written above or below the letter before them.
bool IsCombining(char b) {
  return IsAboveOrBelowVowel(b) || b == kPhinthu || (Byte(b) >= Byte(kMaiTaikhu) && Byte(b) <= Byte(Cp874(U'๎')));
}
bool IsRue(char b) { return b == kRue || b == kLue; }
bool IsThaiDigit(char b) { return Byte(b) >= Byte(Cp874(U'๐')) && Byte(b) <= Byte(Cp874(U'๙')); }
// The bytes a Thai word is written with.
bool IsWordByte(char b) {
  return (Byte(b) >= 0xA1 && Byte(b) <= 0xCE) || (Byte(b) >= Byte(kSaraA) && Byte(b) <= Byte(kPhinthu)) ||
         (Byte(b) >= Byte(kSaraE) && Byte(b) <= Byte(kLakkhangyao)) ||
         (Byte(b) >= Byte(kMaiTaikhu) && Byte(b) <= Byte(Cp874(U'๎')));
}

// A letter with the signs written on it, or a vowel written on the line.
struct Unit {
  char base = 0;
  char vowel = 0;  // ั ิ ี ึ ื ุ ู
  char tone = 0;   // ่ ้ ๊ ๋
  bool short_mark = false;  // ็
  bool phinthu = false;     // ฺ: no vowel of its own (a cluster or a leader in a written reading)
  bool silent = false;
  std::size_t begin = 0;
};

std::vector<Unit> Units(std::string_view word) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char b = word[i];
    if (IsCombining(b) && !units.empty() && (IsConsonant(units.back().base) || IsRue(units.back().base))) {
      Unit& u = units.back();
      if (IsAboveOrBelowVowel(b)) u.vowel = b;
      else if (IsToneMark(b)) u.tone = b;
      else if (b == kMaiTaikhu) u.short_mark = true;
      else if (b == kPhinthu) u.phinthu = true;
      else if (b == kThanthakhat) u.silent = true;
      continue;
    }
    units.push_back({.base = b, .begin = i});
  }
  return units;
}

bool Plain(const Unit& u) { return !u.vowel && !u.tone && !u.short_mark && !u.silent; }
bool BareConsonant(const Unit& u) { return IsConsonant(u.base) && Plain(u) && !u.phinthu; }

// ์ silences its letter; a letter with ิ or ุ after a final goes with it (กษัตริย์), and so does a
// bare letter between a final after a vowel sign and it (จันทร์, ลักษณ์), but not after า (อารมณ์),
// nor the second ร of รร (สวรรค์)
// nor a letter that ends no syllable (เตอร์, กอล์ฟ).
void SilenceAroundThanthakhat(std::vector<Unit>& units) {
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (!units[i].silent || !IsConsonant(units[i].base)) continue;
    std::size_t j = i - 1;
    Unit& before = units[j];
    if (j >= 1 && IsConsonant(before.base) && (before.vowel == kSaraI || before.vowel == kSaraU) && !before.tone &&
        BareConsonant(units[j - 1])) {
      before.silent = true;
      continue;
    }
    if (j >= 2 && BareConsonant(before) && FactsOf(before.base).final != Final::None && BareConsonant(units[j - 1]) &&
        units[j - 2].vowel &&
        !(before.base == kRo && units[j - 1].base == kRo))
      before.silent = true;
  }
}

bool IsClusterPair(char first, char second, bool led) {
  constexpr std::string_view kBeforeRo = "\xA1\xA2\xA4\xB5\xBB\xBE\xBA\xBF\xB7\xA8\xAB\xC8\xCA";  // กขคตปพบฟทจซศส
  constexpr std::string_view kBeforeLo = "\xA1\xA2\xA4\xBB\xBE\xBA\xBF";  // กขคปพบฟ
  constexpr std::string_view kBeforeWo = "\xA1\xA2\xA4";                  // กขค
  if (second == kRo) return kBeforeRo.find(first) != std::string_view::npos;
  // ผล is a cluster only under a leading vowel (เผลอ); bare it is read ผน (ผล, ผลไม้).
  if (second == kLo) return kBeforeLo.find(first) != std::string_view::npos || (first == kPho && led);
  if (second == kWo) return kBeforeWo.find(first) != std::string_view::npos;
  return false;
}

// The ร of จร ซร ศร สร is not said, and ทร is said ซ (ทราย, จริง, สร้าง, ศรี).
bool IsFalseCluster(char first, char second) {
  return second == kRo && (first == Cp874(U'จ') || first == Cp874(U'ซ') || first == Cp874(U'ศ') ||
                           first == Cp874(U'ส') || first == Cp874(U'ท'));
}

// Whether the vowel as written needs a final (ั, ็, เ-ิ, a cluster's implicit o), seldom goes
// without one (short ิ ึ ุ: a final unless a vowel or a cluster claims the letter), or may
// take one.
enum class FinalNeed { May, Likely, Must };

struct Initial {
  char letter = 0;
  char cluster = 0;
  Leader leader = Leader::None;
  ConsonantClass consonant_class = ConsonantClass::Mid;
  std::size_t marks = 0;  // the unit whose signs are the syllable's
  bool group = false;     // more than one letter
};

// ว and ย end only some vowels (-าว -ิว เ-็ว เ-ว แ-ว เ-ียว; -าย -อย เ-ย -ุย -ูย โ-ย -วย เ-ือย):
// after another, the letter begins the next syllable (ที่มีวงกลม).
bool FinalFits(const Syllable& s, Final final) {
  if (final == Final::W)
    return s.vowel == Vowel::A || (s.vowel == Vowel::I && !s.long_vowel) || s.vowel == Vowel::E ||
           s.vowel == Vowel::Ae || s.vowel == Vowel::Ia;
  if (final == Final::J)
    return s.vowel == Vowel::A || s.vowel == Vowel::Or || s.vowel == Vowel::Oe || s.vowel == Vowel::U ||
           s.vowel == Vowel::O || s.vowel == Vowel::Ua || s.vowel == Vowel::Uea;
  return true;
}

// ประ, written with its ะ, still lends its class to a sonorant after it (ประวัติ, ประโยชน์).
bool IsPra(const Syllable& s) {
  return s.initial == Cp874(U'ป') && s.cluster == kRo && s.vowel == Vowel::A && !s.long_vowel && s.final == Final::None;
}

class WordParser {
 public:
  WordParser(std::string_view word, bool with_exceptions)
      : word_(word), u_(Units(word)), n_(u_.size()), with_exceptions_(with_exceptions) {
    SilenceAroundThanthakhat(u_);
    std::erase_if(u_, [](const Unit& u) { return u.silent; });
    n_ = u_.size();
  }

  Segment Read() {
    Segment segment;
    while (k_ < n_) {
      if (with_exceptions_ && ReadIrregularWord()) continue;
      ReadSyllable();
    }
    segment.syllables = std::move(out_);
    segment.from_exception = from_exception_;
    segment.unsure = unsure_;
    return segment;
  }

 private:
  bool At(std::size_t j, char base) const { return j < n_ && u_[j].base == base; }
  bool PlainAt(std::size_t j, char base) const { return At(j, base) && Plain(u_[j]); }
  bool FollowingVowelAt(std::size_t j) const { return j < n_ && IsFollowingVowel(u_[j].base); }

  // อ bare after a consonant that is its vowel ɔɔ (กอ, กอด), not the start of a syllable of its own.
  bool OVowelAt(std::size_t j) const {
    return PlainAt(j, kO) && (j + 1 >= n_ || (IsConsonant(u_[j + 1].base) && u_[j + 1].base != kO));
  }
  bool RoRoAt(std::size_t j) const { return PlainAt(j, kRo) && PlainAt(j + 1, kRo); }

  // The second letter of a cluster carries the syllable's vowel.
  bool BearsVowel(std::size_t j) const {
    const Unit& u = u_[j];
    return u.vowel || u.short_mark || u.tone || FollowingVowelAt(j + 1) || OVowelAt(j + 1);
  }

  // Whether the consonant at j begins a syllable rather than ending the one before: for certain
  // (a vowel sign on it or after it), or as the likelier reading (อ after it as its vowel, a
  // cluster with it), which a syllable that must have a final overrides (บินอวกาศ, หมวกรับ).
  bool StartsSyllable(std::size_t j, FinalNeed need = FinalNeed::May) const {
    if (j >= n_ || !IsConsonant(u_[j].base)) return false;
    const Unit& u = u_[j];
    if (!Plain(u) || u.phinthu || FollowingVowelAt(j + 1)) return true;
    if (j + 1 >= n_) return false;
    const char next = u_[j + 1].base;
    if ((u.base == kHo && IsLowSonorant(next)) || RoRoAt(j + 1) || IsRue(next)) return true;
    if (need == FinalNeed::Must) return false;
    // A cluster with its vowel: กลาง, and กลวง with ว as the vowel.
    return OVowelAt(j + 1) ||
           (IsClusterPair(u.base, next, false) &&
            (BearsVowel(j + 1) || (PlainAt(j + 2, kWo) && !RoRoAt(j + 3) && Finalable(j + 3))));
  }

  // The bare consonants from j up to one that starts a syllable.
  std::vector<std::size_t> BareRunAt(std::size_t j) const {
    std::vector<std::size_t> run;
    for (; j < n_ && BareConsonant(u_[j]) && (run.empty() || !StartsSyllable(j)); ++j) run.push_back(j);
    return run;
  }

  bool Finalable(std::size_t j, FinalNeed need = FinalNeed::May) const {
    return j < n_ && BareConsonant(u_[j]) && FactsOf(u_[j].base).final != Final::None && !StartsSyllable(j, need);
  }

  // An irregular word that begins here, read from its respelling.
  bool ReadIrregularWord() {
    const std::size_t begin = u_[k_].begin;
    for (const IrregularWord& irregular : IrregularWords()) {
      if (!irregular.inside_words && begin != 0) continue;
      if (word_.substr(begin, irregular.word.size()) != irregular.word) continue;
      const std::size_t end = begin + irregular.word.size();
      if (end < word_.size() && !IsConsonant(word_[end]) && !IsLeadingVowel(word_[end]) && !IsRue(word_[end]))
        continue;
      std::size_t part_begin = 0;
      while (part_begin <= irregular.respelling.size()) {
        const std::size_t dash = std::min(irregular.respelling.find('-', part_begin), irregular.respelling.size());
        Segment part = WordParser(std::string_view(irregular.respelling).substr(part_begin, dash - part_begin), false).Read();
        out_.insert(out_.end(), part.syllables.begin(), part.syllables.end());
        part_begin = dash + 1;
      }
      while (k_ < n_ && u_[k_].begin < end) ++k_;
      from_exception_ = true;
      leading_class_.reset();
      return true;
    }
    return false;
  }

  // Whether the signs on and after the letter at j complete the leading vowel (no sign but ็
  // goes with แ, โ, ใ, ไ, nor า after them: โบราณ, เซโกวีนา).
  bool FitsLead(char lead, std::size_t j) const {
    if (lead == kSaraE)
      return !u_[j].vowel || u_[j].vowel == kSaraI || (u_[j].vowel == kSaraIi && PlainAt(j + 1, kYo)) ||
             (u_[j].vowel == kSaraUee && PlainAt(j + 1, kO));
    return !u_[j].vowel && !At(j + 1, kSaraAa) && (lead == kSaraAe || !u_[j].short_mark);
  }

  // A leading vowel that belongs to the second of two letters, the first read with an implicit a:
  // after a high letter, a vowel sign on the second (เฉลิม, เสด็จ, เฉลี่ย) or เ-าะ or เ-อ around
  // it (เฉพาะ, เสมอ); after any, two letters after the first that end the word (แสดง, เกษม).
  bool SplitsAfterLead(char lead, std::size_t i) const {
    if (!BareConsonant(u_[i]) || i + 1 >= n_ || !IsConsonant(u_[i + 1].base)) return false;
    const Unit& second = u_[i + 1];
    if (u_[i].base == kHo && IsLowSonorant(second.base)) return false;
    if (IsClusterPair(u_[i].base, second.base, true) && FitsLead(lead, i + 1)) return false;
    // A vowel that spans two letters leads them from a high letter (a loan word's เบนิน,
    // วอลเลย์บอล, เดวิด keep it on the first).
    const bool high_first = FactsOf(u_[i].base).consonant_class == ConsonantClass::High;
    if (high_first && lead == kSaraE && ((second.vowel == kSaraI && Finalable(i + 2)) || (second.vowel == kSaraIi && PlainAt(i + 2, kYo)) ||
                           (second.vowel == kSaraUee && PlainAt(i + 2, kO))))
      return true;
    if (high_first && (lead == kSaraE || lead == kSaraAe) && second.short_mark && !second.vowel) return true;
    if (!Plain(second) || second.phinthu || second.base == kO) return false;
    if (high_first && lead == kSaraE && At(i + 2, kSaraAa) && At(i + 3, kSaraA)) return true;
    if (high_first && lead == kSaraE && PlainAt(i + 2, kO) && !FollowingVowelAt(i + 3)) return true;
    return (lead == kSaraE || lead == kSaraAe || lead == kSaraO) && i + 3 == n_ && BareConsonant(u_[i + 2]) &&
           u_[i + 2].base != kRo && second.base != kYo;
  }

  Initial ReadInitial(char lead) {
    const bool led = lead != 0;
    const std::size_t i = k_;
    const Unit& a = u_[i];
    Initial init{.letter = a.base, .consonant_class = FactsOf(a.base).consonant_class, .marks = i};
    const bool has_next = i + 1 < n_ && IsConsonant(u_[i + 1].base) && !u_[i + 1].silent;
    const bool bare_first = !a.vowel && !a.tone && !a.short_mark;
    if (has_next && bare_first && a.base == kHo && IsLowSonorant(u_[i + 1].base) &&
        (led || BearsVowel(i + 1) || Finalable(i + 2))) {
      init = {.letter = u_[i + 1].base, .leader = a.phinthu ? Leader::ImplicitHo : Leader::WrittenHo,
              .consonant_class = ConsonantClass::High, .marks = i + 1, .group = true};
    } else if (has_next && bare_first && a.base == kO && u_[i + 1].base == kYo && LedByO(i + 1)) {
      init = {.letter = kYo, .leader = Leader::O, .consonant_class = ConsonantClass::Mid, .marks = i + 1,
              .group = true};
    } else if (has_next && bare_first && !RoRoAt(i + 1) && !IsBoRi(i) && IsClusterPair(a.base, u_[i + 1].base, led || a.phinthu) &&
               (a.phinthu || (led && FitsLead(lead, i + 1)) || (!led && BearsVowel(i + 1)))) {
      init.marks = i + 1;
      init.group = true;
      if (!a.phinthu && IsFalseCluster(a.base, u_[i + 1].base)) {
        if (a.base == Cp874(U'ท')) init.letter = kSo;
      } else {
        init.cluster = u_[i + 1].base;
      }
    }
    k_ = init.marks + 1;
    if (init.leader == Leader::None && !init.group && leading_class_ && IsLowSonorant(init.letter)) {
      init.leader = Leader::ImplicitHo;
      init.consonant_class = *leading_class_;
    }
    leading_class_.reset();
    return init;
  }

  // บริ- is read bɔɔ-rí (บริษัท, บริการ), not as a cluster.
  bool IsBoRi(std::size_t i) const { return At(i, kBo) && At(i + 1, kRo) && u_[i + 1].vowel == kSaraI; }

  // อย่า, อยู่, อย่าง, อยาก: the only words where อ leads ย.
  bool LedByO(std::size_t yo) const {
    const Unit& y = u_[yo];
    if (y.tone == kMaiEk && !y.vowel && At(yo + 1, kSaraAa)) return true;
    if (y.tone == kMaiEk && y.vowel == kSaraUu) return true;
    return Plain(y) && At(yo + 1, kSaraAa) && At(yo + 2, Cp874(U'ก'));
  }

  void TakeFinal(Syllable& s, FinalNeed need = FinalNeed::May) {
    // Final ติ after a, ตุ after a or ee, is the final t (ชาติ, ประวัติ, เหตุ); inside a compound the
    // letter is read again as a linking syllable (ประวัติศาสตร์).
    const bool after_a = s.vowel == Vowel::A;
    if (s.final == Final::None && (after_a || (s.vowel == Vowel::E && s.long_vowel)) && At(k_, kTo) &&
        (u_[k_].vowel == kSaraU || (u_[k_].vowel == kSaraI && after_a)) && !u_[k_].tone) {
      s.final = Final::T;
      const Vowel linking = u_[k_].vowel == kSaraI ? Vowel::I : Vowel::U;
      ++k_;
      if (k_ < n_) linking_ = Syllable{.initial = kTo, .consonant_class = ConsonantClass::Mid, .vowel = linking};
      return;
    }
    if (!Finalable(k_, need == FinalNeed::Must ? need : FinalNeed::May) ||
        !FinalFits(s, FactsOf(u_[k_].base).final))
      return;
    // Bare consonants after a vowel that may go without a final pair up from the right; the first
    // is the final only where the pairs leave it alone (ทางรถไฟ's ง, not ประชาชน's ชน, สีชมพู's
    // ชม, อาทร's ทร, จุดกลม's กลม). A last ร after a short vowel or a long one other than a is
    // silent (บัตร, สูตร).
    const bool last_ro_silent =
        k_ + 2 == n_ && PlainAt(k_ + 1, kRo) && !(s.vowel == Vowel::A && s.long_vowel);
    if (need == FinalNeed::May && !last_ro_silent && !PairRun(BareRunAt(k_), false, RunStart::AfterVowel).first_alone) return;
    s.final = FactsOf(u_[k_].base).final;
    ++k_;
    // A last ร after a final is not said (บัตร, จักร, สมุทร).
    if (k_ + 1 == n_ && PlainAt(k_, kRo) && !(s.vowel == Vowel::A && s.long_vowel)) ++k_;
  }

  void Emit(Syllable s, char tone_mark, bool implicit_a) {
    s.tone = ToneOf(s.consonant_class, tone_mark, s.long_vowel, s.final);
    out_.push_back(s);
    if ((implicit_a && s.cluster == 0 && s.leader == Leader::None && s.consonant_class != ConsonantClass::Low) ||
        IsPra(s))
      leading_class_ = s.consonant_class;
    if (linking_) {
      Syllable link = *linking_;
      linking_.reset();
      Emit(link, 0, false);
    }
  }

  void ReadSyllable() {
    const std::size_t start = k_;
    const std::optional<ConsonantClass> leading_class = leading_class_;
    char lead = 0;
    if (IsLeadingVowel(u_[k_].base)) lead = u_[k_++].base;
    if (k_ >= n_ || !(IsConsonant(u_[k_].base) || IsRue(u_[k_].base))) {
      // A sign with no letter to carry it.
      unsure_ = true;
      if (k_ == start) ++k_;
      return;
    }
    if (IsRue(u_[k_].base) && !lead) return ReadRue(0);
    if (!lead && k_ + 1 < n_ && IsRue(u_[k_ + 1].base) && BareConsonant(u_[k_])) return ReadRue(u_[k_++].base);

    if (lead && SplitsAfterLead(lead, k_)) {
      Emit(Syllable{.initial = u_[k_].base, .consonant_class = FactsOf(u_[k_].base).consonant_class}, 0, true);
      ++k_;
    }
    const Initial init = ReadInitial(lead);
    const Unit& m = u_[init.marks];
    Syllable s{.initial = init.letter, .cluster = init.cluster, .leader = init.leader,
               .consonant_class = init.consonant_class};
    const auto vowel = [&](Vowel v, bool long_vowel) { s.vowel = v; s.long_vowel = long_vowel; };
    if (lead == kMaiMuan || lead == kMaiMalai) {
      vowel(Vowel::A, false);
      s.final = Final::J;
      s.mai_muan = lead == kMaiMuan;
    } else if (lead == kSaraE) {
      if (m.short_mark) { vowel(Vowel::E, false); TakeFinal(s, FinalNeed::Must); }
      else if (m.vowel == kSaraIi && PlainAt(k_, kYo)) { ++k_; ReadShortened(s, Vowel::Ia); TakeFinal(s); }
      else if (m.vowel == kSaraUee && PlainAt(k_, kO)) { ++k_; ReadShortened(s, Vowel::Uea); TakeFinal(s); }
      else if (m.vowel == kSaraI) { vowel(Vowel::Oe, true); TakeFinal(s, FinalNeed::Must); }
      else if (m.vowel) { vowel(Vowel::E, true); s.unsure = true; }
      else if (At(k_, kSaraAa)) {
        ++k_;
        if (At(k_, kSaraA)) { ++k_; vowel(Vowel::Or, false); }
        else { vowel(Vowel::A, false); s.final = Final::W; }
      } else if (At(k_, kSaraA)) { ++k_; vowel(Vowel::E, false); }
      else if (PlainAt(k_, kO) && !At(k_ + 1, kSaraAa)) { ++k_; ReadShortened(s, Vowel::Oe); }
      else if (Finalable(k_) && u_[k_].base == kYo) { ++k_; vowel(Vowel::Oe, true); s.final = Final::J; }
      else {
        vowel(Vowel::E, true);
        TakeFinal(s);
        // A tone mark on a closed เ- syllable makes it short (เล่น, เก่ง, เต้น).
        if (s.final != Final::None && (m.tone == kMaiEk || m.tone == kMaiTho)) s.long_vowel = false;
      }
    } else if (lead == kSaraAe) {
      if (m.short_mark) { vowel(Vowel::Ae, false); TakeFinal(s, FinalNeed::Must); }
      else if (At(k_, kSaraA)) { ++k_; vowel(Vowel::Ae, false); }
      else { vowel(Vowel::Ae, true); TakeFinal(s); }
    } else if (lead == kSaraO) {
      if (At(k_, kSaraA)) { ++k_; vowel(Vowel::O, false); }
      else { vowel(Vowel::O, true); TakeFinal(s); }
    } else if (m.vowel == kMaiHanAkat) {
      if (PlainAt(k_, kWo)) { ++k_; ReadShortened(s, Vowel::Ua); }
      else {
        vowel(Vowel::A, false);
        TakeFinal(s, FinalNeed::Must);
        if (s.final == Final::None) s.unsure = true;
      }
    } else if (m.vowel) {
      const bool long_vowel = m.vowel == kSaraIi || m.vowel == kSaraUee || m.vowel == kSaraUu;
      vowel(m.vowel == kSaraI || m.vowel == kSaraIi ? Vowel::I : m.vowel == kSaraU || m.vowel == kSaraUu ? Vowel::U : Vowel::Ue,
            long_vowel);
      // Short ิ ึ ุ seldom end a syllable of their own before a bare letter (จุดกลม).
      if (m.vowel == kSaraUee && PlainAt(k_, kO)) ++k_;
      else TakeFinal(s, long_vowel ? FinalNeed::May : FinalNeed::Likely);
    } else if (m.short_mark) {
      // ็ on a consonant before อ: a short ɔ (ล็อก); elsewhere a short o.
      if (PlainAt(k_, kO)) ++k_;
      vowel(Vowel::Or, false);
      s.unsure = !PlainAt(k_ - 1, kO);
      TakeFinal(s, FinalNeed::Must);
    } else if (At(k_, kSaraA)) { ++k_; vowel(Vowel::A, false); }
    else if (At(k_, kSaraAa)) { ++k_; vowel(Vowel::A, true); TakeFinal(s); }
    else if (At(k_, kSaraAm)) { ++k_; vowel(Vowel::A, false); s.final = Final::M; }
    else if (RoRoAt(k_)) { k_ += 2; ReadRoHan(s); }
    else if (OVowelAt(k_) || (PlainAt(k_, kO) && k_ + 1 < n_ && IsLeadingVowel(u_[k_ + 1].base))) {
      // อ after an initial is its vowel ɔɔ, also before a leading vowel (จอร์เจีย, พ่อแม่).
      ++k_;
      vowel(Vowel::Or, true);
      TakeFinal(s);
    }
    else if (PlainAt(k_, kWo) && !RoRoAt(k_ + 1) && Finalable(k_ + 1, FinalNeed::Must)) {
      ++k_;
      vowel(Vowel::Ua, true);
      TakeFinal(s, FinalNeed::Must);
    }
    else if (init.group || m.tone) {
      // A cluster or a led letter with no vowel sign: an implicit o before a final (กรม, หมด).
      vowel(Vowel::O, false);
      TakeFinal(s, FinalNeed::Must);
      if (s.final == Final::None) { s.vowel = Vowel::A; s.unsure = true; }
    } else {
      k_ = start;
      leading_class_ = leading_class;
      return ReadBareRun();
    }
    Emit(s, m.tone, false);
  }

  // A vowel that ะ after it shortens.
  void ReadShortened(Syllable& s, Vowel v) {
    s.vowel = v;
    s.long_vowel = !At(k_, kSaraA);
    if (!s.long_vowel) ++k_;
  }

  // รร after a consonant: a with the final after it (ธรรม, กรรม), else a with n (สรร, บรรทัด).
  // ธรรม and กรรม read their ม again before the rest of a compound (ธรรมชาติ, กรรมการ).
  void ReadRoHan(Syllable& s) {
    s.vowel = Vowel::A;
    s.long_vowel = false;
    const bool mo_final = Finalable(k_) && u_[k_].base == kMo;
    TakeFinal(s, FinalNeed::Must);
    if (s.final == Final::None) s.final = Final::N;
    if (mo_final && k_ < n_ && !u_[k_].silent)
      linking_ = Syllable{.initial = kMo, .consonant_class = ConsonantClass::Low, .vowel = Vowel::A};
  }

  // ฤ: rʉ alone (ฤดู), ri after a consonant (อังกฤษ), rʉʉ as ฤๅ; ฦ the same with l.
  void ReadRue(char before) {
    const char rue = u_[k_].base;
    const char tone_mark = u_[k_].tone;
    ++k_;
    Syllable s{.initial = rue == kRue ? kRo : kLo, .consonant_class = ConsonantClass::Low, .vowel = Vowel::Ue};
    if (before) {
      s.initial = before;
      s.cluster = kRo;
      s.consonant_class = FactsOf(before).consonant_class;
      s.vowel = Vowel::I;
    }
    if (At(k_, kLakkhangyao)) {
      ++k_;
      s.long_vowel = true;
    } else {
      s.unsure = true;
      TakeFinal(s);
    }
    leading_class_.reset();
    Emit(s, tone_mark, false);
  }

  struct PairedRun {
    std::vector<Syllable> syllables;  // left to right
    std::vector<bool> implicit_a;
    bool first_alone = false;  // the first letter is left over, read with an implicit a
  };

  // Where a run begins: a syllable, or the place of a final of the syllable before, which a
  // reading of ว as the vowel of the first letter, or a cluster, would not take (การวง is
  // gaan-wong, หมอกลง mɔ̀ɔk-long).
  enum class RunStart { Syllable, AfterVowel };

  // A cluster's first letter or a leading ห before the initial at run[x] joins it (กรม, ตรวจ).
  void JoinLetterBefore(const std::vector<std::size_t>& run, std::size_t& x, Syllable& s) const {
    if (x == 0) return;
    const char before = u_[run[x - 1]].base;
    if (IsClusterPair(before, s.initial, false) && s.initial != kWo) {
      if (IsFalseCluster(before, s.initial)) {
        s.initial = before == Cp874(U'ท') ? kSo : before;
      } else {
        s.cluster = s.initial;
        s.initial = before;
      }
      --x;
    } else if (before == kHo && IsLowSonorant(s.initial)) {
      s.leader = Leader::WrittenHo;
      --x;
    }
  }

  // From the right: a letter, ว and a final are ua (ลูกศรทวนเข็ม's ทวน); each pair is an
  // implicit o with its final (คน, ถนน's นน), a final ร making it ɔɔn (นคร, อักษร); a cluster or
  // a led letter before a pair joins it (กรม); a letter left over is an implicit a (สบาย's ส,
  // ถนน's ถ), บ an ɔɔ before ร (บริษัท). Runs of four or more letters read as more syllables than
  // one, and an implicit a at the end of a word, are unsure.
  PairedRun PairRun(const std::vector<std::size_t>& run, bool at_word_end, RunStart start) const {
    PairedRun paired;
    for (std::size_t idx = run.size(); idx-- > 0;) {
      const char f = u_[run[idx]].base;
      Syllable s;
      bool implicit_a = false;
      // A high letter before a sonorant that begins the next syllable leads it (แสงสว่าง,
      // เซลส์ฝรั่งเศส), but for ถ, which is rather the final of รถ (รถราง).
      const bool leads_next = idx + 1 == run.size() && run.back() + 1 < n_ &&
                              IsLowSonorant(u_[run.back() + 1].base) &&
                              FactsOf(f).consonant_class == ConsonantClass::High && f != Cp874(U'ถ') &&
                              f != Cp874(U'ฐ');
      const bool ua = !leads_next && idx >= 2 && u_[run[idx - 1]].base == kWo && FactsOf(f).final != Final::None &&
                      (idx > 2 || start == RunStart::Syllable);
      // No implicit o ends in ว or ย (อวธี is à-wá-).
      const bool pair = !leads_next && !ua && idx >= 1 && FactsOf(f).final != Final::None && f != kWo && f != kYo;
      if (ua || pair) {
        std::size_t x = idx - (ua ? 2 : 1);
        s.initial = u_[run[x]].base;
        if (start == RunStart::Syllable) JoinLetterBefore(run, x, s);
        if (ua) { s.vowel = Vowel::Ua; s.long_vowel = true; s.final = FactsOf(f).final; }
        else if (f == kRo) { s.vowel = Vowel::Or; s.long_vowel = true; s.final = Final::N; }
        else { s.vowel = Vowel::O; s.final = FactsOf(f).final; }
        idx = x;
      } else {
        s.initial = f;
        const bool before_ro = !paired.syllables.empty() ? paired.syllables.back().initial == kRo
                                                         : At(run.back() + 1, kRo);
        if (f == kBo && before_ro) { s.vowel = Vowel::Or; s.long_vowel = true; }
        s.unsure = at_word_end && paired.syllables.empty() && (idx > 0 || !out_.empty());
        implicit_a = s.vowel == Vowel::A;
        if (idx == 0) paired.first_alone = true;
      }
      s.consonant_class = s.leader == Leader::WrittenHo ? ConsonantClass::High : FactsOf(s.initial).consonant_class;
      paired.syllables.push_back(s);
      paired.implicit_a.push_back(implicit_a);
    }
    if (run.size() >= 4 && paired.syllables.size() >= 2)
      for (Syllable& s : paired.syllables) s.unsure = true;
    std::reverse(paired.syllables.begin(), paired.syllables.end());
    std::reverse(paired.implicit_a.begin(), paired.implicit_a.end());
    return paired;
  }

  // Consonants with no vowel sign between syllables that have one.
  void ReadBareRun() {
    const std::vector<std::size_t> run = BareRunAt(k_);
    if (run.empty()) {
      // A letter marked to join the next (ฺ) with none to join.
      unsure_ = true;
      ++k_;
      return;
    }
    k_ = run.back() + 1;
    PairedRun paired = PairRun(run, k_ >= n_, RunStart::Syllable);
    for (std::size_t i = 0; i < paired.syllables.size(); ++i) {
      Syllable& s = paired.syllables[i];
      if (leading_class_ && s.leader == Leader::None && s.cluster == 0 && IsLowSonorant(s.initial)) {
        s.leader = Leader::ImplicitHo;
        s.consonant_class = *leading_class_;
      }
      leading_class_.reset();
      Emit(s, 0, paired.implicit_a[i]);
    }
  }

  std::string_view word_;
  std::vector<Unit> u_;
  std::size_t n_;
  bool with_exceptions_;
  std::size_t k_ = 0;
  std::vector<Syllable> out_;
  std::optional<ConsonantClass> leading_class_;
  std::optional<Syllable> linking_;
  bool from_exception_ = false;
  bool unsure_ = false;
};

Segment ReadWord(std::string_view word) { return WordParser(word, true).Read(); }

Segment EmptySegment(bool unsure) {
  Segment segment;
  segment.unsure = unsure;
  return segment;
}

Segment* LastThaiSegment(Reading& reading) {
  for (auto it = reading.segments.rbegin(); it != reading.segments.rend(); ++it)
    if (it->literal.empty()) return &*it;
  return nullptr;
}

// ๆ says the word before it again, as it is written (so that ๆๆ says it twice more); where that
// word has more syllables than one, how much of it is said again is unsure.
void Repeat(Reading& reading, const std::vector<Syllable>& written_word) {
  Segment* word = LastThaiSegment(reading);
  if (!word || written_word.empty()) {
    reading.segments.push_back(EmptySegment(true));
    return;
  }
  word->syllables.insert(word->syllables.end(), written_word.begin(), written_word.end());
  if (written_word.size() > 1) word->unsure = true;
}

void AddLiteral(Reading& reading, char byte, bool unsure) {
  if (reading.segments.empty() || reading.segments.back().literal.empty() || reading.segments.back().unsure != unsure)
    reading.segments.push_back(EmptySegment(unsure));
  reading.segments.back().literal += byte;
}

}  // namespace

Tone ToneOf(ConsonantClass consonant_class, char tone_mark, bool long_vowel, Final final) {
  const bool live = final == Final::M || final == Final::N || final == Final::Ng || final == Final::J ||
                    final == Final::W || (final == Final::None && long_vowel);
  const bool low = consonant_class == ConsonantClass::Low;
  switch (tone_mark) {
    case kMaiEk: return low ? Tone::Falling : Tone::Low;
    case kMaiTho: return low ? Tone::High : Tone::Falling;
    case kMaiTri: return Tone::High;
    case kMaiChattawa: return Tone::Rising;
    default: break;
  }
  switch (consonant_class) {
    case ConsonantClass::Mid: return live ? Tone::Mid : Tone::Low;
    case ConsonantClass::High: return live ? Tone::Rising : Tone::Low;
    case ConsonantClass::Low: return live ? Tone::Mid : long_vowel ? Tone::Falling : Tone::High;
  }
  return Tone::Mid;
}

bool Reading::Unsure() const {
  return std::any_of(segments.begin(), segments.end(), [](const Segment& s) {
    return s.unsure || std::any_of(s.syllables.begin(), s.syllables.end(), [](const Syllable& y) { return y.unsure; });
  });
}

bool Reading::FromException() const {
  return std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return s.from_exception; });
}

bool Reading::HasThai() const {
  return std::any_of(segments.begin(), segments.end(), [](const Segment& s) { return !s.syllables.empty(); });
}

// Thai words are read by the rules; ๆ repeats, ฯ (an abbreviation, ฯลฯ included) is left out
// and Thai digits are kept as written, both unsure; everything else is read as written.
Reading ReadThai(std::string_view text) {
  Reading reading;
  std::vector<Syllable> last_word;
  std::size_t i = 0;
  while (i < text.size()) {
    const char b = text[i];
    if (IsWordByte(b)) {
      std::size_t end = i;
      while (end < text.size() && IsWordByte(text[end])) ++end;
      reading.segments.push_back(ReadWord(text.substr(i, end - i)));
      last_word = reading.segments.back().syllables;
      i = end;
    } else if (b == kMaiYamok) {
      Repeat(reading, last_word);
      ++i;
    } else if (b == kPaiyannoi) {
      if (Segment* word = LastThaiSegment(reading)) word->unsure = true;
      else reading.segments.push_back(EmptySegment(true));
      i += text.substr(i, 3) == "\xCF\xC5\xCF" ? 3 : 1;  // ฯลฯ
    } else {
      AddLiteral(reading, b, IsThaiDigit(b));
      ++i;
    }
  }
  return reading;
}

}  // namespace sarovin::reading
