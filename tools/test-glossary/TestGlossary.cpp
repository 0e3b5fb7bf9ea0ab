#include "tools/test-glossary/TestGlossary.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QSaveFile>
#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "data/HeadwordIndex.h"

namespace sarovin::test_glossary {
namespace {

// SplitMix64: a small generator whose output is fixed by its definition, so a seed makes the same
// glossary with every compiler and standard library (std's distributions are not so fixed).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // The slight bias of a remainder does not matter for test data.
  size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) { return items[Below(items.size())]; }

 private:
  uint64_t state_;
};

// FNV-1a: a meaning's seed from its headword, so a headword keeps its meaning whatever else the
// glossary holds.
uint64_t HashOf(std::string_view bytes) {
  uint64_t hash = 0xCBF29CE484222325;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
  return hash;
}

// ---- headwords

// Every real word fits (ReadWordLists keeps no other); a compound of them may be too long.
constexpr size_t kMaxHeadwordBytes = static_cast<size_t>(MaxHeadwordLength);
// Compounds drawn in a row that were too long or already taken before the words count as used up.
constexpr size_t kMaxMissesInARow = 100'000;

// A seeded choice of `count` real words, all of them when there are no more.
std::vector<ThaiText> ChooseRealWords(const std::vector<ThaiText>& words, size_t count, Random& random) {
  std::vector<size_t> order(words.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::vector<ThaiText> chosen;
  chosen.reserve(count);
  for (size_t i = 0; i < std::min(count, words.size()); ++i) {
    std::swap(order[i], order[i + random.Below(order.size() - i)]);
    chosen.push_back(words[order[i]]);
  }
  return chosen;
}

// Two words mostly, three sometimes, written together as Thai writes a compound.
ThaiText Compound(const std::vector<ThaiText>& words, Random& random) {
  const size_t parts = random.Below(4) == 0 ? 3 : 2;
  ThaiText compound;
  for (size_t part = 0; part < parts; ++part) compound += random.Pick(words);
  return compound;
}

void AddCompounds(const std::vector<ThaiText>& words, size_t count, Random& random, std::vector<ThaiText>& headwords) {
  // The views stay valid: `headwords` has room for `count` and is never reallocated here.
  std::unordered_set<std::string_view> taken(headwords.begin(), headwords.end());
  taken.reserve(count);
  size_t misses = 0;
  while (headwords.size() < count) {
    ThaiText compound = Compound(words, random);
    if (compound.size() <= kMaxHeadwordBytes && !taken.contains(compound)) {
      headwords.push_back(std::move(compound));
      taken.insert(headwords.back());
      misses = 0;
    } else if (++misses == kMaxMissesInARow) {
      throw std::runtime_error("the word lists cannot make " + std::to_string(count) + " distinct headwords");
    }
  }
}

// ---- order

// Qt without ICU, or without ICU's Thai rules, compares code points: a leading vowel (เ) would then
// sort after every consonant instead of by the consonant it precedes.
QCollator ThaiCollator() {
  QCollator collator{QLocale(QLocale::Thai, QLocale::Thailand)};
  if (collator.compare(QStringLiteral("เก"), QStringLiteral("ขา")) >= 0) {
    throw std::runtime_error("Qt's collator has no Thai collation (it puts \"เก\" after \"ขา\"); Qt needs ICU for it");
  }
  return collator;
}

// By collation keys, each made once: comparing two keys is a byte comparison, where comparing two
// strings through the collator redoes ICU's work on every comparison. Equal keys fall back to bytes
// so that the order is one.
void SortInThaiOrder(std::vector<ThaiText>& headwords) {
  const QCollator collator = ThaiCollator();
  std::vector<QCollatorSortKey> keys;
  keys.reserve(headwords.size());
  for (const ThaiText& headword : headwords) keys.push_back(collator.sortKey(ToUnicode(headword)));
  std::vector<uint32_t> order(headwords.size());
  std::iota(order.begin(), order.end(), uint32_t{0});
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int comparison = keys[a].compare(keys[b]);
    return comparison != 0 ? comparison < 0 : headwords[a] < headwords[b];
  });
  std::vector<QCollatorSortKey>().swap(keys);
  std::vector<ThaiText> sorted;
  sorted.reserve(headwords.size());
  for (const uint32_t index : order) sorted.push_back(std::move(headwords[index]));
  headwords.swap(sorted);
}

void SortHeadwords(std::vector<ThaiText>& headwords, HeadwordOrder order) {
  switch (order) {
    case HeadwordOrder::Thai: SortInThaiOrder(headwords); return;
    case HeadwordOrder::Bytes: std::sort(headwords.begin(), headwords.end()); return;
  }
}

// ---- meanings

constexpr size_t kShortestMeaning = 30;
constexpr size_t kLongestMeaning = 300;
// Nouns and verbs make up most of a dictionary.
const std::vector<std::string> kPartsOfSpeech = {"n.", "n.", "n.", "n.", "v.", "v.", "v.", "adj.",
                                                 "adv.", "clf.", "pron.", "prep.", "conj."};

// Adds the piece only while the meaning stays within its longest.
bool Append(ThaiText& meaning, std::string_view piece) {
  if (meaning.size() + piece.size() > kLongestMeaning) return false;
  meaning += piece;
  return true;
}

// English-like words up to about `end` bytes, some joined by commas.
void AppendGloss(ThaiText& meaning, size_t end, const WordLists& words, Random& random) {
  for (bool first = true; meaning.size() < end; first = false) {
    std::string piece = first ? "" : random.Below(5) == 0 ? ", " : " ";
    piece += random.Pick(words.english);
    if (!Append(meaning, piece)) return;
  }
}

// The headword in a short phrase, as Thai writes one: the words run together.
ThaiText ThaiExample(const ThaiText& headword, const WordLists& words, Random& random) {
  static const ThaiText label = ThaiFromUtf8("ตัวอย่าง: ");
  return "\r\n" + label + random.Pick(words.thai) + headword + random.Pick(words.thai);
}

}  // namespace

ThaiText GenerateMeaning(const WordLists& words, const ThaiText& headword, uint64_t seed) {
  Random random(seed ^ HashOf(headword));
  // Most meanings short, a few long, as in a real dictionary.
  const double share = random.Unit();
  const size_t length = kShortestMeaning + static_cast<size_t>(static_cast<double>(kLongestMeaning - kShortestMeaning) * share * share);
  const size_t senses = random.Below(10) < 3 ? 2 : 1;
  ThaiText meaning;
  for (size_t sense = 1; sense <= senses; ++sense) {
    if (senses > 1) Append(meaning, (sense > 1 ? "\r\n" : "") + std::to_string(sense) + ". ");
    Append(meaning, random.Pick(kPartsOfSpeech) + " ");
    AppendGloss(meaning, length * sense / senses, words, random);
  }
  if (random.Below(3) == 0) Append(meaning, ThaiExample(headword, words, random));
  return ThaiText(meaning);  // no room to spare: a glossary in memory holds millions of them
}

namespace {

// ---- the file

// The glossary's escapes: a line break (CR LF) as "\n", a backslash as "\\". Both ASCII: the same
// in UTF-8 and code page 874.
std::string EscapeMeaning(std::string_view meaning) {
  std::string escaped;
  escaped.reserve(meaning.size());
  for (size_t i = 0; i < meaning.size(); ++i) {
    if (meaning.substr(i, 2) == "\r\n") {
      escaped += "\\n";
      ++i;
    } else {
      if (meaning[i] == '\\') escaped += '\\';
      escaped += meaning[i];
    }
  }
  return escaped;
}

}  // namespace

const WordLists& SystemWordLists() {
  static const WordLists lists = ReadWordLists();
  return lists;
}

std::vector<ThaiText> GenerateHeadwords(const WordLists& words, size_t count, uint64_t seed, HeadwordOrder order) {
  Random random(seed);
  std::vector<ThaiText> headwords = ChooseRealWords(words.thai, count, random);
  if (headwords.size() < count) AddCompounds(words.thai, count, random, headwords);
  SortHeadwords(headwords, order);
  return headwords;
}

std::vector<tools::GlossaryEntry> GenerateGlossary(const WordLists& words, size_t count, uint64_t seed,
                                                   HeadwordOrder order) {
  std::vector<tools::GlossaryEntry> entries;
  entries.reserve(count);
  for (ThaiText& headword : GenerateHeadwords(words, count, seed, order)) entries.push_back({std::move(headword), {}});
  for (tools::GlossaryEntry& entry : entries) entry.meaning = Utf8FromThai(GenerateMeaning(words, entry.headword, seed));
  return entries;
}

std::vector<tools::GlossaryEntry> GenerateGlossary(size_t count, uint64_t seed, HeadwordOrder order) {
  return GenerateGlossary(SystemWordLists(), count, seed, order);
}

GlossaryTsvWriter::GlossaryTsvWriter(const QString& path) : file_(path) {
  if (!file_.open(QIODevice::WriteOnly)) Fail();
}

void GlossaryTsvWriter::Write(const ThaiText& headword, std::string_view meaning) {
  line_ = Utf8FromThai(headword) + '\t' + EscapeMeaning(meaning) + '\n';
  if (file_.write(line_.data(), static_cast<qint64>(line_.size())) != static_cast<qint64>(line_.size())) Fail();
}

void GlossaryTsvWriter::Commit() {
  if (!file_.commit()) Fail();
}

void GlossaryTsvWriter::Fail() const {
  throw std::runtime_error(file_.fileName().toStdString() + ": " + file_.errorString().toStdString());
}

void WriteGlossaryTsv(const std::vector<tools::GlossaryEntry>& entries, const QString& path) {
  GlossaryTsvWriter writer(path);
  for (const tools::GlossaryEntry& entry : entries) writer.Write(entry.headword, entry.meaning);
  writer.Commit();
}

}  // namespace sarovin::test_glossary
