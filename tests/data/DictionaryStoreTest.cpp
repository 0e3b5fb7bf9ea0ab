#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "DictionaryStore.h"
#include "Failure.h"
#include "FixtureDir.h"

namespace sarovin {
namespace {

using fixture::DictionaryRow;
using fixture::FolderFingerprint;
using fixture::FixtureDir;

std::string Utf8(const ThaiText& text) { return Utf8FromThai(text); }

class DictionaryStoreTest : public ::testing::Test {
 protected:
  // Rows in the order the database holds them; not in byte order, so "first" means rowid order.
  void SetUp() override {
    file_ = QString::fromStdString(dir_.WriteDictionary(
        "lexova.dtb", {{"กกุธานที", "แม่น้ำ"},
                       {"ข้าว", "rice"},
                       {"กา", "crow"},
                       {"กรม", "department"},
                       {"กรรม", "deed"},
                       {"it's", "apostrophe"},
                       {"say \"hi\"", "double quote"},
                       {"50%off", "percent"},
                       {"a_b", "underscore"},
                       {"Apple", "capital"},
                       {"ไม่มีความหมาย", std::nullopt}}));
  }

  FixtureDir dir_;
  QString file_;
};

struct LookUpCase {
  const char* text;
  bool prefix;
  const char* headword;  // empty: no record
  const char* meaning;
};

TEST_F(DictionaryStoreTest, LooksUpExactlyAndByPrefixInDatabaseOrder) {
  const std::vector<LookUpCase> cases = {
      {"กา", false, "กา", "crow"},
      {"ก", false, "", ""},
      {"ก", true, "กกุธานที", "แม่น้ำ"},
      {"กร", true, "กรม", "department"},
      {"กรร", true, "กรรม", "deed"},
      {"ข้", true, "ข้าว", "rice"},
      {"ขา", true, "", ""},
      {"", true, "กกุธานที", "แม่น้ำ"},
      {"", false, "", ""},
      {"it's", false, "it's", "apostrophe"},
      {"it'", true, "it's", "apostrophe"},
      {"say \"", true, "say \"hi\"", "double quote"},
      {"50%", true, "50%off", "percent"},
      {"5%", true, "", ""},
      {"a_", true, "a_b", "underscore"},
      {"ab", true, "", ""},
      {"%", true, "", ""},
      {"_", true, "", ""},
      {"apple", false, "", ""},
      {"app", true, "", ""},
      {"App", true, "Apple", "capital"},
      {"x' OR '1'='1", false, "", ""},
      {"ไม่มี", true, "ไม่มีความหมาย", ""},
  };
  DictionaryStore store(file_);
  for (const LookUpCase& c : cases) {
    const ThaiText text = ThaiFromUtf8(c.text);
    c.prefix ? store.LookUpPrefix(text) : store.LookUpExact(text);
    const std::string what = std::string(c.prefix ? "prefix " : "exact ") + c.text;
    EXPECT_EQ(store.HasRecord(), *c.headword != '\0') << what;
    EXPECT_EQ(Utf8(store.Headword()), c.headword) << what;
    EXPECT_EQ(Utf8(store.Meaning()), c.meaning) << what;
  }
}

TEST_F(DictionaryStoreTest, OpensOnTheFirstLookUpAndStaysOpen) {
  DictionaryStore store(file_);
  EXPECT_FALSE(store.IsOpen());
  store.LookUpExact(ThaiFromUtf8("กา"));
  EXPECT_TRUE(store.IsOpen());
  QFile::remove(file_);  // the open connection keeps the data it has
  store.LookUpExact(ThaiFromUtf8("กรม"));
  EXPECT_EQ(Utf8(store.Meaning()), "department");
}

TEST_F(DictionaryStoreTest, LookUpsUseTheIndexOfTheHeadwordColumn) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
  db.setDatabaseName(file_);
  ASSERT_TRUE(db.open());
  for (const char* sql : {LookUpQuery::Exact, LookUpQuery::Prefix}) {
    QSqlQuery query(db);
    ASSERT_TRUE(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql)));
    query.addBindValue(QStringLiteral("ก"));
    if (QString::fromLatin1(sql).count(QLatin1Char('?')) == 2) query.addBindValue(QStringLiteral("ข"));
    ASSERT_TRUE(query.exec());
    QStringList plan;
    while (query.next()) plan << query.value(3).toString();
    EXPECT_TRUE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("INDEX tlex_keltext"))) << plan.join('\n').toStdString();
    EXPECT_FALSE(plan.join(QLatin1Char('\n')).contains(QStringLiteral("SCAN tlex"))) << plan.join('\n').toStdString();
  }
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("plan"));
}

// Expects every lookup to fail with a message containing the text, and no file to appear or change.
void ExpectLookUpFailure(const FixtureDir& dir, const char* name, const std::string& contained) {
  const std::string before = FolderFingerprint(dir.path());
  DictionaryStore store(QString::fromStdString(dir.Path(name)));
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      store.LookUpPrefix(ThaiFromUtf8("ก"));
      ADD_FAILURE() << name << ": no failure";
    } catch (const Failure& failure) {
      EXPECT_NE(failure.Message().find(contained), std::string::npos) << name << ": " << failure.Message();
    }
  }
  EXPECT_FALSE(store.HasRecord());
  EXPECT_EQ(FolderFingerprint(dir.path()), before) << name;
}

TEST(DictionaryStoreFailures, BadDatabasesFailWithTheDriversMessage) {
  FixtureDir dir;
  dir.WriteFile("not-a-database", std::string(4096, 'x'));
  dir.WriteFile("empty", "");
  dir.ExecSql("no-table", {"CREATE TABLE words(keltext TEXT, meaning TEXT)"});
  dir.ExecSql("one-column", {"CREATE TABLE tlex(keltext TEXT)", "INSERT INTO tlex VALUES ('x')"});
  dir.ExecSql("no-headword-column", {"CREATE TABLE tlex(word TEXT, meaning TEXT)"});
  ExpectLookUpFailure(dir, "missing.dtb", "unable to open database file");
  ExpectLookUpFailure(dir, "not-a-database", "file is not a database");
  ExpectLookUpFailure(dir, "no-table", "no such table: tlex");
  ExpectLookUpFailure(dir, "one-column", "no meaning column");
  ExpectLookUpFailure(dir, "no-headword-column", "no such column: keltext");
}

TEST(DictionaryStoreFailures, AnEmptyFileIsADatabaseWithoutTheTable) {
  FixtureDir dir;
  dir.WriteFile("empty", "");
  ExpectLookUpFailure(dir, "empty", "no such table: tlex");
}

TEST(DictionaryStoreFailures, AFailedOpenIsTriedAgainOnTheNextLookUp) {
  FixtureDir dir;
  DictionaryStore store(QString::fromStdString(dir.Path("lexova.dtb")));
  EXPECT_THROW(store.LookUpExact(ThaiFromUtf8("กา")), Failure);
  EXPECT_FALSE(store.IsOpen());
  dir.WriteDictionary("lexova.dtb", {{"กา", "crow"}});
  store.LookUpExact(ThaiFromUtf8("กา"));
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(Utf8(store.Meaning()), "crow");
}

TEST(DictionaryStoreFailures, AFailedLookUpKeepsTheResultBeforeIt) {
  FixtureDir dir;
  dir.WriteDictionary("lexova.dtb", {{"กา", "crow"}});
  DictionaryStore store(QString::fromStdString(dir.Path("lexova.dtb")));
  store.LookUpExact(ThaiFromUtf8("กา"));
  dir.ExecSql("lexova.dtb", {"DROP TABLE tlex"});
  EXPECT_THROW(store.LookUpExact(ThaiFromUtf8("กา")), Failure);
  EXPECT_EQ(Utf8(store.Meaning()), "crow");
}

// SQLite makes the -wal and -shm files beside a database in WAL mode even for a read-only
// connection, unless it is told the file cannot change.
TEST(DictionaryStoreFiles, AWalModeDatabaseIsReadWithoutAnyFileBesideIt) {
  for (const char* name : {"lexova.dtb", "dictionary 100%?#&ก.dtb"}) {
    FixtureDir dir;
    dir.WriteDictionary(name, {{"กา", "crow"}});
    dir.ExecSql(name, {"PRAGMA journal_mode=WAL"});
    const std::string before = FolderFingerprint(dir.path());
    {
      DictionaryStore store(QString::fromStdString(dir.Path(name)));
      store.LookUpExact(ThaiFromUtf8("กา"));
      EXPECT_EQ(Utf8(store.Meaning()), "crow") << name;
      EXPECT_EQ(FolderFingerprint(dir.path()), before) << name;
    }
    EXPECT_EQ(FolderFingerprint(dir.path()), before) << name;
  }
}

}  // namespace
}  // namespace sarovin
