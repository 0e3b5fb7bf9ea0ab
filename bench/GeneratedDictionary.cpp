#include "bench/GeneratedDictionary.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DictionaryStore.h"
#include "tools/DictionaryFiles.h"

namespace sarovin::bench {
namespace {

// Code page 874 bytes. Common letters appear more than once so that they come up more often.
constexpr std::string_view kInitials =
    "\xA1\xA1\xA1\xA2\xA4\xA4\xA7\xA8\xAA\xAB\xB4\xB5\xB7\xB7\xB7\xB9\xB9\xB9\xBA\xBB\xBE\xBE\xC1\xC1\xC1"
    "\xC2\xC3\xC3\xC3\xC5\xC5\xC7\xCA\xCA\xCA\xCB\xCB\xCD\xCD\xCD\xA9\xAD\xB1\xB2\xB6\xBC\xBD\xBF\xC0\xC8\xC9\xCC\xCE";
constexpr std::string_view kLeadingVowels = "\xE0\xE0\xE0\xE1\xE2\xE3\xE4\xE4";  // เ แ โ ใ ไ
constexpr std::string_view kUpperLowerVowels = "\xD1\xD4\xD5\xD6\xD7\xD8\xD9";   // ั ิ ี ึ ื ุ ู
constexpr std::string_view kToneMarks = "\xE8\xE8\xE9\xE9\xEA\xEB";                // ่ ้ ๊ ๋
constexpr std::string_view kTrailingVowels = "\xD2\xD2\xD0\xD3";                   // า ะ ำ
constexpr std::string_view kFinals = "\xA1\xA7\xB4\xB9\xBA\xC1\xC2\xC7";           // ก ง ด น บ ม ย ว
constexpr size_t kLongestHeadword = 40;

// SplitMix64: a small generator whose stream depends only on the seed.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  bool Chance(int percent) { return static_cast<int>(Next() % 100) < percent; }
  char From(std::string_view choices) { return choices[Next() % choices.size()]; }

 private:
  uint64_t state_;
};

// Letters in the order Thai writes them: leading vowel, consonant, vowel above or below, tone mark,
// vowel after, final consonant.
ThaiText Syllable(Random& random) {
  ThaiText syllable;
  if (random.Chance(25)) {
    syllable += random.From(kLeadingVowels);
    syllable += random.From(kInitials);
    if (random.Chance(20)) syllable += random.From(kToneMarks);
    if (random.Chance(30)) syllable += random.From(kTrailingVowels);
  } else if (random.Chance(50)) {
    syllable += random.From(kInitials);
    syllable += random.From(kUpperLowerVowels);
    if (random.Chance(30)) syllable += random.From(kToneMarks);
  } else {
    syllable += random.From(kInitials);
    if (random.Chance(30)) syllable += random.From(kToneMarks);
    if (random.Chance(70)) syllable += random.From(kTrailingVowels);
  }
  // Sara a and sara am close a syllable; mai han-akat needs a final.
  const bool closed = syllable.back() == '\xD0' || syllable.back() == '\xD3';
  const bool needs_final = syllable.find('\xD1') != ThaiText::npos;
  if (!closed && (needs_final || random.Chance(50))) syllable += random.From(kFinals);
  return syllable;
}

int SyllableCount(Random& random) {
  const int roll = static_cast<int>(random.Next() % 100);
  return roll < 15 ? 1 : roll < 55 ? 2 : roll < 85 ? 3 : 4;
}

ThaiText GeneratedHeadword(size_t number) {
  Random random(number);
  ThaiText word;
  for (int i = SyllableCount(random); i > 0; --i) word += Syllable(random);
  return word.substr(0, kLongestHeadword);
}

std::vector<tools::GlossaryEntry> EntriesOf(const std::vector<ThaiText>& headwords) {
  std::vector<tools::GlossaryEntry> entries;
  entries.reserve(headwords.size());
  for (size_t i = 0; i < headwords.size(); ++i) {
    entries.push_back({headwords[i], "meaning of generated entry " + std::to_string(i + 1) +
                                         ": a made-up headword for the store's figures"});
  }
  return entries;
}

}  // namespace

std::vector<ThaiText> GeneratedHeadwords(size_t count) {
  std::vector<ThaiText> words;
  words.reserve(count);
  for (size_t i = 0; i < count; ++i) words.push_back(GeneratedHeadword(i));
  return words;
}

QString EnsureGeneratedDictionary(const std::string& folder, const std::vector<ThaiText>& headwords) {
  const QDir dir(QString::fromStdString(folder) + QStringLiteral("/generated-%1").arg(headwords.size()));
  const QString path = dir.filePath(QString::fromLatin1(DictionaryFileName));
  // The writer renames both files into place only when both are complete.
  if (!QFile::exists(path)) tools::WriteDictionaryFiles(EntriesOf(headwords), dir.path());
  return path;
}

}  // namespace sarovin::bench
