#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <functional>
#include <optional>

#include "data/DictionaryStore.h"
#include "data/Failure.h"
#include "tests/support/FixtureDir.h"
#include "tests/support/OtherToolDatabases.h"

namespace sarovin {
namespace {

using fixture::DictionaryRow;
using fixture::FolderFingerprint;
using fixture::FixtureDir;

std::string Utf8(const ThaiText& text) { return Utf8FromThai(text); }
std::string Utf8(const QString& text) { return text.toStdString(); }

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
  const LookUpQueries ordinary = LookUpQueriesFor({});
  ASSERT_EQ(ordinary.prefix_binding, PrefixBinding::TextAndUpperBound);
  for (const QString& sql : {ordinary.exact, ordinary.prefix}) {
    QSqlQuery query(db);
    ASSERT_TRUE(query.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
    query.addBindValue(QStringLiteral("ก"));
    if (sql.count(QLatin1Char('?')) == 2) query.addBindValue(QStringLiteral("ข"));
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

// Databases made by other tools than lexova-build (here the sqlite3 tool, as a user's script
// would): the lookups compare the code page 874 bytes exactly whatever the file's encoding and
// collation, a NULL headword matches nothing, and where there is no rowid the first record is
// the first in the table's own order.
struct OtherToolDatabase {
  const char* name;
  std::string script;
  std::vector<LookUpCase> cases;
};

const std::vector<LookUpCase> kUtf16Cases = {
    {"กก", true, "กกุธานที", "river"}, {"ก", true, "ก?", "other"}, {"กข", true, "", ""},
    {"กา", false, "กา", "crow"},      {"", true, "ก?", "other"},  {"", false, "", ""},
};

const std::vector<LookUpCase> kCollatedCases = {
    {"apple", false, "apple", "small"}, {"APPLE", false, "", ""}, {"app", true, "apple", "small"},
    {"App", true, "Apple", "capital"},  {"APP", true, "", ""},    {"ก9", false, "ก9", "nine"},
    {"ก1", true, "ก10", "ten"},          {"ก0", true, "ก09", "zero nine"},
};

// In their own order these hold a NULL headword, "กา", then the default headword.
const std::vector<LookUpCase> kTableOrderCases = {
    {"ก", true, "กา", "crow"}, {"", true, "กา", "crow"}, {"กก", true, "กกุธานที", "river"},
    {"กกุธานที", false, "กกุธานที", "river"}, {"ข", true, "", ""},
};

const std::vector<OtherToolDatabase> kOtherToolDatabases = {
    {"UTF-16le", fixture::Utf16DatabaseScript("UTF-16le"), kUtf16Cases},
    {"UTF-16be", fixture::Utf16DatabaseScript("UTF-16be"), kUtf16Cases},
    {"NOCASE", fixture::CollatedDatabaseScript("NOCASE"), kCollatedCases},
    {"custom collation", fixture::CollatedDatabaseScript(fixture::kCollationOnlyTheToolKnows), kCollatedCases},
    {"NULL headwords", fixture::NullHeadwordsDatabaseScript(),
     {{"", true, "กา", "crow"}, {"", false, "", ""}, {"ก", true, "กา", "crow"}}},
    {"WITHOUT ROWID", fixture::WithoutRowidDatabaseScript(), kTableOrderCases},
    {"view", fixture::ViewDatabaseScript(), kTableOrderCases},
};

TEST(DictionaryStoreOtherTools, LookUpsCompareTheBytesExactlyAndSkipNullHeadwords) {
  for (const OtherToolDatabase& database : kOtherToolDatabases) {
    FixtureDir dir;
    const std::string file = dir.RunSqliteTool("lexova.dtb", database.script);
    const std::string before = FolderFingerprint(dir.path());
    DictionaryStore store(QString::fromStdString(file));
    for (const LookUpCase& c : database.cases) {
      const ThaiText text = ThaiFromUtf8(c.text);
      const std::string what = std::string(database.name) + (c.prefix ? ": prefix " : ": exact ") + c.text;
      try {
        c.prefix ? store.LookUpPrefix(text) : store.LookUpExact(text);
      } catch (const Failure& failure) {
        ADD_FAILURE() << what << ": " << failure.Message();
        continue;
      }
      EXPECT_EQ(store.HasRecord(), *c.headword != '\0') << what;
      EXPECT_EQ(Utf8(store.Headword()), c.headword) << what;
      EXPECT_EQ(Utf8(store.Meaning()), c.meaning) << what;
    }
    EXPECT_EQ(FolderFingerprint(dir.path()), before) << database.name;
  }
}

// Meanings as other dictionaries write them, in a file of each text encoding: every character
// comes out as the database holds it, a byte order mark at the start too.
TEST(DictionaryStoreMeanings, KeepEveryCharacterTheDatabaseHolds) {
  const std::vector<std::string> meanings = {
      "ช้าง /tɕʰáːŋ/ châang: an elephant", "café, é è ê ü ñ ß", "大象，象", "🐘 an elephant 🇹🇭",
      "\xEF\xBB\xBF" "begins with a byte order mark"};
  for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
    std::string script = std::string("PRAGMA encoding = '") + encoding + "'; CREATE TABLE tlex(keltext TEXT, meaning TEXT);";
    for (size_t i = 0; i < meanings.size(); ++i) {
      script += "INSERT INTO tlex VALUES ('ก" + std::to_string(i) + "', '" + meanings[i] + "');";
    }
    FixtureDir dir;
    DictionaryStore store(QString::fromStdString(dir.RunSqliteTool("lexova.dtb", script)));
    for (size_t i = 0; i < meanings.size(); ++i) {
      store.LookUpExact(ThaiFromUtf8("ก" + std::to_string(i)));
      EXPECT_EQ(store.Meaning().toStdString(), meanings[i]) << encoding << ", meaning " << i;
    }
  }
}

// SQL for `count` digits 0 (count even).
std::string Zeros(qsizetype count) { return "hex(zeroblob(" + std::to_string(count / 2) + "))"; }

struct LongMeaningDatabase {
  const char* name;
  std::string script;
  std::vector<std::pair<const char*, QString>> shown;  // headword, meaning
};

// A meaning past kLongestMeaning bytes is cut at the last whole character within them, where it
// lies in a table (read in place) and through a view (read by the query) alike, and says so on a
// line of its own.
TEST(DictionaryStoreMeanings, AMeaningPastTheBoundIsCutAtACharacterAndSaysSo) {
  const qsizetype most = kLongestMeaning;
  const QString cut = QStringLiteral("\r\n") + CutMeaningLine();
  const std::vector<LongMeaningDatabase> databases = {
      // ก is three bytes of UTF-8, the first of them the last within the bound.
      {"a table of UTF-8 text",
       "CREATE TABLE tlex(keltext TEXT, meaning TEXT);"
       "INSERT INTO tlex VALUES ('ก', " + Zeros(most) + "), ('ข', substr(" + Zeros(most) + ", 2) || 'กb');",
       {{"ก", QString(most, u'0')}, {"ข", QString(most - 1, u'0') + cut}}},
      // An elephant is two UTF-16 units, the first of them the last within the bound.
      {"a view of UTF-16 text",
       "PRAGMA encoding = 'UTF-16le'; CREATE TABLE words(word TEXT, sense TEXT);"
       "CREATE VIEW tlex AS SELECT word AS keltext, sense AS meaning FROM words;"
       "INSERT INTO words VALUES ('ก', substr(" + Zeros(most / 2) + ", 2) || '🐘b');",
       {{"ก", QString(most / 2 - 1, u'0') + cut}}},
  };
  for (const LongMeaningDatabase& database : databases) {
    FixtureDir dir;
    DictionaryStore store(QString::fromStdString(dir.RunSqliteTool("lexova.dtb", database.script)));
    for (const auto& [headword, shown] : database.shown) {
      store.LookUpExact(ThaiFromUtf8(headword));
      EXPECT_TRUE(store.Meaning() == shown) << database.name << ", " << headword << ": " << store.Meaning().size()
                                            << " characters, not " << shown.size();
    }
  }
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
  dir.ExecSql("no-headword-column", {"CREATE TABLE tlex(word TEXT, meaning TEXT)"});
  ExpectLookUpFailure(dir, "missing.dtb", "unable to open database file");
  ExpectLookUpFailure(dir, "not-a-database", "file is not a database");
  ExpectLookUpFailure(dir, "no-table", "no such table: tlex");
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

// Reading the meaning is what fails: the headword of the record has been read by then.
TEST(DictionaryStoreFailures, ATableOfOneColumnFailsWhereTheMeaningIsRead) {
  FixtureDir dir;
  dir.RunSqliteTool("lexova.dtb", "CREATE TABLE tlex(keltext TEXT); INSERT INTO tlex VALUES ('กา');");
  DictionaryStore store(QString::fromStdString(dir.Path("lexova.dtb")));
  for (const bool prefix : {false, true}) {
    prefix ? store.LookUpPrefix(ThaiFromUtf8("ก")) : store.LookUpExact(ThaiFromUtf8("กา"));
    EXPECT_TRUE(store.HasRecord());
    EXPECT_EQ(Utf8(store.Headword()), "กา");
    try {
      store.Meaning();
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_NE(failure.Message().find("no meaning column"), std::string::npos) << failure.Message();
    }
  }
  store.LookUpExact(ThaiFromUtf8("ข"));
  EXPECT_FALSE(store.HasRecord());
  EXPECT_THROW(store.Meaning(), Failure) << "the column is missing whether or not there is a record";
}

// SQLite opens a file that is not a database, or a folder, and fails only when it first reads the
// header. That read is part of the open: the connection is closed again, and the next lookup opens
// the good file that has since been moved into its place.
TEST(DictionaryStoreFailures, AFileThatCouldNotBeReadIsOpenedAgainOnceReplaced) {
  struct Case {
    const char* name;
    std::function<void(const FixtureDir&)> make;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const FixtureDir& dir) { dir.WriteFile("lexova.dtb", std::string(4096, 'x')); },
       "file is not a database"},
      {"folder", [](const FixtureDir& dir) { QDir(QString::fromStdString(dir.path())).mkdir("lexova.dtb"); },
       "disk I/O error"},
  };
  for (const Case& c : cases) {
    FixtureDir dir;
    c.make(dir);
    const QString file = QString::fromStdString(dir.Path("lexova.dtb"));
    DictionaryStore store(file);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        store.LookUpExact(ThaiFromUtf8("กา"));
        ADD_FAILURE() << c.name << ": no failure";
      } catch (const Failure& failure) {
        EXPECT_NE(failure.Message().find(c.message), std::string::npos) << c.name << ": " << failure.Message();
      }
      EXPECT_FALSE(store.IsOpen()) << c.name;
    }
    const FixtureDir elsewhere;
    const std::string good = elsewhere.RunSqliteTool(
        "good.dtb", "CREATE TABLE tlex(keltext TEXT, meaning TEXT); INSERT INTO tlex VALUES ('กา', 'crow');");
    QDir(file).removeRecursively();
    ASSERT_EQ(std::rename(good.c_str(), dir.Path("lexova.dtb").c_str()), 0) << c.name;
    store.LookUpExact(ThaiFromUtf8("กา"));
    EXPECT_TRUE(store.IsOpen()) << c.name;
    EXPECT_EQ(Utf8(store.Meaning()), "crow") << c.name;
  }
}

// A lock that another program holds is reported with the driver's message, well before the
// driver's own 5-second wait would end (the bound leaves room for a slow machine), whether the
// lock comes before the file is opened or after; the next lookup tries again.
TEST(DictionaryStoreFailures, ALockedDatabaseIsReportedSoonAndReadOnceTheLockEnds) {
  FixtureDir dir;
  const std::string file = dir.RunSqliteTool(
      "lexova.dtb", "CREATE TABLE tlex(keltext TEXT, meaning TEXT); INSERT INTO tlex VALUES ('กา', 'crow');");
  const std::string before = FolderFingerprint(dir.path());
  for (const bool opened_first : {false, true}) {
    DictionaryStore store(QString::fromStdString(file));
    if (opened_first) store.LookUpExact(ThaiFromUtf8("กา"));
    {
      fixture::WriterInAnotherProcess writer(file);
      QElapsedTimer waited;
      waited.start();
      try {
        store.LookUpExact(ThaiFromUtf8("กา"));
        ADD_FAILURE() << "no failure";
      } catch (const Failure& failure) {
        EXPECT_NE(failure.Message().find("database is locked"), std::string::npos) << failure.Message();
      }
      EXPECT_LT(waited.elapsed(), 2500);
    }
    store.LookUpExact(ThaiFromUtf8("กา"));
    EXPECT_EQ(Utf8(store.Meaning()), "crow");
  }
  EXPECT_EQ(FolderFingerprint(dir.path()), before);
}

// tlex as a view whose first record is the default headword, followed by records without end: a
// lookup that finds it ends, one that looks for anything else would run for ever.
constexpr const char* kEndlessViewScript =
    "CREATE VIEW tlex AS WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c) "
    "SELECT CASE x WHEN 0 THEN 'กกุธานที' ELSE 'w' || x END AS keltext, 'm' || x AS meaning FROM c;";

// The bound ends the lookup, well before the 60 s a frozen test would take, and the connection goes
// on: the next lookup that can end finds its record.
TEST(DictionaryStoreFailures, ALookUpRunningPastTheBoundIsStoppedAndTheNextOneWorks) {
  FixtureDir dir;
  const std::string file = dir.RunSqliteTool("lexova.dtb", kEndlessViewScript);
  const std::string before = FolderFingerprint(dir.path());
  DictionaryStore store(QString::fromStdString(file));
  store.LookUpExact(DefaultHeadword);
  ASSERT_TRUE(store.HasRecord());
  for (const bool prefix : {false, true}) {
    QElapsedTimer waited;
    waited.start();
    try {
      prefix ? store.LookUpPrefix(ThaiFromUtf8("กา")) : store.LookUpExact(ThaiFromUtf8("กา"));
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.Message(), "The lookup in the dictionary database took longer than a second and was stopped");
    }
    EXPECT_GE(waited.elapsed(), kLookUpBound.count());
    EXPECT_LT(waited.elapsed(), 2500);
    EXPECT_EQ(Utf8(store.Headword()), "กกุธานที") << "the result before the stopped lookup stays";
    store.LookUpPrefix(ThaiFromUtf8("กกุ"));
    EXPECT_EQ(Utf8(store.Meaning()), "m0");
  }
  EXPECT_EQ(FolderFingerprint(dir.path()), before);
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

// Another program changes the database while the store has it open: the next lookup reads the file
// as it then stands, in either journal mode, whether that program has closed the file or still
// holds its commits in the -wal file. Sixty records are read before and after; the other program
// gives every second one a new meaning and removes the last ten.
struct ChangeByAnotherProgram {
  const char* name;
  const char* journal_mode;
  bool still_running;
};

constexpr const char* kChangeOfAnotherProgram =
    "UPDATE tlex SET meaning = 'new ' || meaning WHERE rowid % 2 = 0; DELETE FROM tlex WHERE rowid > 50;";

TEST(DictionaryStoreFiles, AChangeAnotherProgramMadeIsReadAtTheNextLookUp) {
  const std::vector<ChangeByAnotherProgram> cases = {
      {"WAL mode, the program closed", "WAL", false},
      {"WAL mode, the program still running", "WAL", true},
      {"rollback mode, the program closed", "DELETE", false},
  };
  for (const ChangeByAnotherProgram& c : cases) {
    FixtureDir dir;
    std::vector<DictionaryRow> rows;
    for (int i = 1; i <= 60; ++i) rows.push_back({"กา" + std::to_string(i), "meaning " + std::to_string(i)});
    const std::string file = dir.WriteDictionary("lexova.dtb", rows);
    dir.ExecSql("lexova.dtb", {std::string("PRAGMA journal_mode=") + c.journal_mode});
    DictionaryStore store(QString::fromStdString(file));
    const auto meaning_of = [&store](int i) {
      store.LookUpExact(ThaiFromUtf8("กา" + std::to_string(i)));
      return store.HasRecord() ? Utf8(store.Meaning()) : std::string("not found");
    };
    for (int i = 1; i <= 60; ++i) ASSERT_EQ(meaning_of(i), "meaning " + std::to_string(i)) << c.name;

    std::optional<fixture::WriterInAnotherProcess> running;
    if (c.still_running) {
      running.emplace(file, kChangeOfAnotherProgram);
    } else {
      dir.RunSqliteTool("lexova.dtb", std::string(kChangeOfAnotherProgram) + " VACUUM;");
    }
    const std::string before = FolderFingerprint(dir.path());
    for (int i = 1; i <= 60; ++i) {
      const std::string meaning = "meaning " + std::to_string(i);
      EXPECT_EQ(meaning_of(i), i > 50 ? "not found" : i % 2 == 0 ? "new " + meaning : meaning) << c.name << ", " << i;
    }
    EXPECT_EQ(FolderFingerprint(dir.path()), before) << c.name;
  }
}

// A message names the file as the file system spells it: a Thai folder comes out in Thai, and a
// character that code page 874 cannot hold as '?', as the error box shows it.
TEST(DictionaryStoreFiles, AMessageNamesTheFileInTheFileSystemsEncoding) {
  struct Case {
    const char* folder;
    const char* shown;
  };
  for (const Case& c : {Case{"พจนานุกรม", "พจนานุกรม"}, Case{"辞書", "??"}}) {
    FixtureDir dir;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path(c.folder))));
    const std::string pipe = QFile::encodeName(QString::fromStdString(dir.Path(c.folder) + "/pipe.dtb")).toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    dir.WriteDictionary(std::string(c.folder) + "/wal.dtb", {{"กา", "crow"}});
    dir.WriteFile(std::string(c.folder) + "/wal.dtb-wal", std::string(4096, 'x'));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"pipe.dtb", "/pipe.dtb is a named pipe, not a regular file"},
        {"wal.dtb", "/wal.dtb-wal and must be checkpointed first"}};
    for (const auto& [name, message] : files) {
      DictionaryStore store(QString::fromStdString(dir.Path(c.folder) + "/" + name));
      try {
        store.LookUpExact(ThaiFromUtf8("กา"));
        ADD_FAILURE() << c.folder << "/" << name << " was read";
      } catch (const Failure& failure) {
        EXPECT_NE(Utf8(failure.Message()).find(c.shown + message), std::string::npos) << Utf8(failure.Message());
      }
    }
  }
}

// The database's half and the driver's of a failure's text are said once when they are the same.
TEST(DatabaseFailureMessage, SaysEachHalfOnceAndBothWhereTheyDiffer) {
  struct Case {
    QSqlError error;
    const char* message;
  };
  const QSqlDatabase without_driver = QSqlDatabase::addDatabase(QStringLiteral("QNOSUCHDRIVER"), "no driver");
  const std::vector<Case> cases = {
      {without_driver.lastError(), "Driver not loaded"},
      {QSqlError("Unable to fetch row", "no such table: tlex"), "no such table: tlex Unable to fetch row"},
      {QSqlError("", "disk I/O error"), "disk I/O error"},
      {QSqlError("Unable to open database file", ""), "Unable to open database file"},
  };
  for (const Case& c : cases) EXPECT_EQ(DatabaseFailureMessage(c.error), c.message) << c.error.text().toStdString();
  QSqlDatabase::removeDatabase("no driver");
}

}  // namespace
}  // namespace sarovin
