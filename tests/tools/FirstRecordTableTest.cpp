// The first record of a prefix through the first-record table that lexova-build's writer makes,
// against the plain rule: the lowest rowid whose headword begins with the prefix, asked of SQLite
// directly. Small random tables of few letters make prefixes collide; other programs' changes
// after the build must never make the store answer from a stale table.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DictionaryStore.h"
#include "data/FirstRecordTable.h"
#include "tests/support/FixtureDir.h"
#include "tools/DictionaryFiles.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;

struct Record {
  bool found = false;
  ThaiText headword;
  QString meaning;
  bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* out) {
  *out << (record.found ? Utf8FromThai(record.headword) + " / " + record.meaning.toStdString() : "no record");
}

// The plain rule through a connection of its own: the lowest rowid in the prefix's range of the
// index, the query the store used before the first-record table.
class PlainLookUp {
 public:
  explicit PlainLookUp(const std::string& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(QString::fromStdString(file));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    first_ = QSqlQuery(db);
    first_.prepare(QStringLiteral("SELECT keltext, meaning FROM tlex WHERE rowid = "
                                  "(SELECT min(rowid) FROM tlex WHERE keltext >= ? AND keltext < ?)"));
  }
  ~PlainLookUp() {
    first_ = QSqlQuery();
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }
  PlainLookUp(const PlainLookUp&) = delete;
  PlainLookUp& operator=(const PlainLookUp&) = delete;

  Record FirstBeginningWith(const ThaiText& prefix) {
    first_.bindValue(0, ToUnicode(prefix));
    first_.bindValue(1, PrefixUpperBound(ToUnicode(prefix)));
    if (!first_.exec()) throw std::runtime_error(first_.lastError().text().toStdString());
    Record record;
    if (first_.next()) record = {true, ToThai(first_.value(0).toString()), first_.value(1).toString()};
    first_.finish();
    return record;
  }

  int FirstRecordKeys() const {
    QSqlQuery query(QSqlDatabase::database(kName, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM tlex_first")) || !query.next()) return -1;
    return query.value(0).toInt();
  }

 private:
  static inline const QString kName = QStringLiteral("plain-lookup");
  QSqlQuery first_;
};

Record StoreFirstBeginningWith(DictionaryStore& store, const ThaiText& prefix) {
  store.LookUpPrefix(prefix);
  return store.HasRecord() ? Record{true, store.Headword(), store.Meaning()} : Record{};
}

// ก ข า and mai ek: few letters, so that most prefixes are shared.
constexpr std::string_view kLetters = "\xA1\xA2\xD2\xE8";
// ฮ, which no random headword holds.
constexpr char kOtherLetter = '\xC8';

std::vector<ThaiText> RandomHeadwords(std::mt19937& random, size_t count) {
  std::vector<ThaiText> words;
  for (size_t i = 0; i < count; ++i) {
    if (!words.empty() && random() % 8 == 0) {
      words.push_back(words[random() % words.size()]);  // a duplicate
      continue;
    }
    const size_t length = random() % 40 == 0 ? 40 : 1 + random() % 8;
    ThaiText word;
    for (size_t k = 0; k < length; ++k) word += kLetters[random() % kLetters.size()];
    words.push_back(word);
  }
  return words;
}

// Every prefix of every headword, each with a letter no headword has and with one they have after
// it (mostly misses), and texts longer than any headword.
std::set<ThaiText> TextsToLookUp(const std::vector<ThaiText>& words) {
  std::set<ThaiText> texts;
  for (const ThaiText& word : words) {
    for (size_t length = 1; length <= word.size(); ++length) {
      const ThaiText prefix = word.substr(0, length);
      texts.insert(prefix);
      texts.insert(prefix + kOtherLetter);
      texts.insert(prefix + kLetters[length % kLetters.size()]);
    }
    if (word.size() == 40) texts.insert(word + word.substr(0, 5));
  }
  return texts;
}

std::string WriteDictionary(const FixtureDir& dir, const std::vector<ThaiText>& words) {
  std::vector<tools::GlossaryEntry> entries;
  for (size_t i = 0; i < words.size(); ++i) entries.push_back({words[i], "row " + std::to_string(i + 1)});
  // From one row on, so that small tables have the first-record table too.
  tools::WriteDictionaryFiles(entries, QString::fromStdString(dir.path()), 1);
  return dir.Path("lexova.dtb");
}

void ExpectSameFirstRecords(const std::string& file, const std::set<ThaiText>& texts, const std::string& what) {
  PlainLookUp plain(file);
  DictionaryStore store(QString::fromStdString(file));
  int differences = 0;
  for (const ThaiText& text : texts) {
    const Record expected = plain.FirstBeginningWith(text);
    const Record found = StoreFirstBeginningWith(store, text);
    EXPECT_EQ(found, expected) << what << ", prefix " << Utf8FromThai(text);
    if (!(found == expected) && ++differences == 5) return;  // enough to see the fault
  }
}

TEST(FirstRecordKeyLengths, GivesEachRowItsShortestPrefixThatNoEarlierRowBegins) {
  const std::vector<std::string_view> rows = {"ab", "abc", "ab", "b", "abd", "", "bca", "abcd"};
  // "ab": nothing before it; "abc" shares "ab" with row 1; the second "ab" repeats row 1 whole;
  // "abd" shares "ab" with rows 1 and 2; the empty headword is first for nothing; "abcd" shares
  // "abc" with row 2.
  EXPECT_EQ(FirstRecordKeyLengths(rows), (std::vector<std::uint8_t>{1, 3, 0, 1, 3, 0, 2, 4}));
  EXPECT_TRUE(FirstRecordKeyLengths({}).empty());
}

TEST(FirstRecordTable, GivesTheFirstRecordOfEveryPrefixOfRandomTables) {
  std::mt19937 random(874);
  for (const size_t rows : {1, 2, 17, 300, 2000}) {
    const FixtureDir dir;
    const std::vector<ThaiText> words = RandomHeadwords(random, rows);
    const std::string file = WriteDictionary(dir, words);
    ASSERT_GT(PlainLookUp(file).FirstRecordKeys(), 0);
    ExpectSameFirstRecords(file, TextsToLookUp(words), std::to_string(rows) + " rows");
  }
}

struct ChangeAfterBuild {
  const char* name;
  std::string script;  // run by the sqlite3 tool
};

// Each changes which row is first for some prefix.
const std::vector<ChangeAfterBuild> kChangesAfterBuild = {
    {"a headword updated", "UPDATE tlex SET keltext = 'ก' WHERE rowid = 250;"},
    {"a row inserted before all", "INSERT INTO tlex(rowid, keltext, meaning) VALUES (0, 'กข', 'row 0');"},
    {"every first record deleted", "DELETE FROM tlex WHERE rowid IN (SELECT row FROM tlex_first);"},
    {"the rows reversed", "UPDATE tlex SET rowid = -rowid; UPDATE tlex SET rowid = 301 + rowid;"},
    {"a meaning updated (nothing of the order)", "UPDATE tlex SET meaning = 'new' WHERE rowid = 1;"},
    // Without its trigger, or with one that does less, the table is not trusted.
    {"a trigger dropped, then the rows reversed",
     "DROP TRIGGER tlex_first_stale_on_update; UPDATE tlex SET rowid = -rowid; UPDATE tlex SET rowid = 301 + rowid;"},
    {"a trigger made to watch the meaning alone, then the rows reversed",
     "DROP TRIGGER tlex_first_stale_on_update;"
     "CREATE TRIGGER tlex_first_stale_on_update AFTER UPDATE OF meaning ON tlex BEGIN DELETE FROM tlex_first; END;"
     "UPDATE tlex SET rowid = -rowid; UPDATE tlex SET rowid = 301 + rowid;"},
    // Keys pointed at a row that begins with none of them: the rows are then looked up directly.
    {"the keys pointed elsewhere",
     "DROP TRIGGER tlex_first_stale_on_insert; DROP TRIGGER tlex_first_forged_on_update;"
     "INSERT INTO tlex(keltext, meaning) VALUES ('ฮ', 'elsewhere');"
     "UPDATE tlex_first SET row = (SELECT max(rowid) FROM tlex);"
     "CREATE TRIGGER tlex_first_stale_on_insert AFTER INSERT ON tlex BEGIN DELETE FROM tlex_first; END;"
     "CREATE TRIGGER tlex_first_forged_on_update AFTER UPDATE ON tlex_first BEGIN DELETE FROM tlex_first; END;"},
};

TEST(FirstRecordTable, AChangeByAnotherProgramAfterTheBuildGivesNoWrongFirstRecord) {
  std::mt19937 random(1054);
  const std::vector<ThaiText> words = RandomHeadwords(random, 300);
  const std::set<ThaiText> texts = TextsToLookUp(words);
  for (const ChangeAfterBuild& change : kChangesAfterBuild) {
    const FixtureDir dir;
    const std::string file = WriteDictionary(dir, words);
    // The store has the file open when the other program changes it, as the window would.
    DictionaryStore store(QString::fromStdString(file));
    store.LookUpPrefix(words.front());
    dir.RunSqliteTool("lexova.dtb", change.script);
    ExpectSameFirstRecords(file, texts, change.name);
  }
}

TEST(FirstRecordTable, AChangeThroughAPlainConnectionEmptiesTheTable) {
  std::mt19937 random(620);
  const FixtureDir dir;
  const std::vector<ThaiText> words = RandomHeadwords(random, 200);
  const std::string file = WriteDictionary(dir, words);
  dir.ExecSql("lexova.dtb", {"UPDATE tlex SET rowid = -rowid", "UPDATE tlex SET rowid = 201 + rowid"});
  EXPECT_EQ(PlainLookUp(file).FirstRecordKeys(), 0);
  ExpectSameFirstRecords(file, TextsToLookUp(words), "rows reversed");
}

// The table is the store's source, not a check: a key that points at a later row beginning with the
// prefix, in a database whose schema is exactly lexova-build's, is what the store shows.
TEST(FirstRecordTable, TheStoreAnswersFromTheTable) {
  const FixtureDir dir;
  const std::string file = WriteDictionary(dir, {ThaiFromUtf8("กา"), ThaiFromUtf8("กข"), ThaiFromUtf8("ข")});
  dir.RunSqliteTool("lexova.dtb",
                    "DROP TRIGGER tlex_first_forged_on_update; UPDATE tlex_first SET row = 2 WHERE prefix = 'ก';"
                    "CREATE TRIGGER tlex_first_forged_on_update AFTER UPDATE ON tlex_first BEGIN DELETE FROM "
                    "tlex_first; END;");
  DictionaryStore store(QString::fromStdString(file));
  EXPECT_EQ(StoreFirstBeginningWith(store, ThaiFromUtf8("ก")).meaning, QStringLiteral("row 2"));
  EXPECT_EQ(PlainLookUp(file).FirstBeginningWith(ThaiFromUtf8("ก")).meaning, QStringLiteral("row 1"));
}

}  // namespace
}  // namespace sarovin
