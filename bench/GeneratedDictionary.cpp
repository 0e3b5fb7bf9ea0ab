#include "GeneratedDictionary.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdint>
#include <stdexcept>
#include <string_view>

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

[[noreturn]] void Fail(const QString& what, const QSqlError& error) {
  throw std::runtime_error((what + QStringLiteral(": ") + error.text()).toStdString());
}

void Exec(QSqlQuery& query, const QString& sql) {
  if (!query.exec(sql)) Fail(sql, query.lastError());
}

void WriteDictionary(const QString& path, const std::vector<ThaiText>& headwords) {
  const QString connection = QStringLiteral("bench-generated-dictionary");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open()) Fail(path, db.lastError());
    QSqlQuery query(db);
    Exec(query, QStringLiteral("PRAGMA journal_mode = OFF"));
    Exec(query, QStringLiteral("BEGIN"));
    Exec(query, QStringLiteral("CREATE TABLE tlex(keltext TEXT, meaning TEXT)"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO tlex(keltext, meaning) VALUES (?, ?)"));
    for (size_t i = 0; i < headwords.size(); ++i) {
      insert.addBindValue(ToUnicode(headwords[i]));
      insert.addBindValue(QStringLiteral("meaning of generated entry %1: a made-up headword for the store's figures").arg(i + 1));
      if (!insert.exec()) Fail(QStringLiteral("insert"), insert.lastError());
    }
    Exec(query, QStringLiteral("CREATE INDEX tlex_keltext ON tlex(keltext)"));
    Exec(query, QStringLiteral("COMMIT"));
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
}

}  // namespace

std::vector<ThaiText> GeneratedHeadwords(size_t count) {
  std::vector<ThaiText> words;
  words.reserve(count);
  for (size_t i = 0; i < count; ++i) words.push_back(GeneratedHeadword(i));
  return words;
}

QString EnsureGeneratedDictionary(const std::string& folder, const std::vector<ThaiText>& headwords) {
  const QDir dir(QString::fromStdString(folder));
  if (!dir.mkpath(QStringLiteral("."))) throw std::runtime_error("cannot make the folder " + folder);
  const QString path = dir.filePath(QStringLiteral("lexova-%1.dtb").arg(headwords.size()));
  if (QFile::exists(path)) return path;
  // Written under another name first, so that an interrupted run leaves no half-made database.
  const QString partial = path + QStringLiteral(".partial");
  QFile::remove(partial);
  WriteDictionary(partial, headwords);
  if (!QFile::rename(partial, path)) throw std::runtime_error("cannot rename " + partial.toStdString());
  return path;
}

}  // namespace sarovin::bench
