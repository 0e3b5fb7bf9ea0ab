// lexova.dtb made to break the window: every failure ends in the error box with the database's
// own message, at start-up and again at every search, and the window goes on working; odd but
// readable values are shown; nothing in the folder is ever written.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

#include "EntryBoxes.h"
#include "HostileFiles.h"

namespace sarovin::fixture {
namespace {

using MakeFiles = std::function<void(const FixtureDir& dir)>;

std::string ReadWholeFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path);
  return file.readAll().toStdString();
}

// A valid database of many pages, the default headword stored last, cut to its first half.
void WriteDatabaseCutInHalf(const FixtureDir& dir) {
  std::vector<DictionaryRow> rows;
  for (int i = 0; i < 300; ++i) rows.push_back({"กา" + std::to_string(i), std::string(100, 'm')});
  rows.push_back({"กกุธานที", "river"});
  const FixtureDir scratch;
  const std::string whole = ReadWholeFile(scratch.WriteDictionary("whole.dtb", rows));
  dir.WriteFile("lexova.dtb", whole.substr(0, whole.size() / 2));
}

// A database whose writer died in the middle of a transaction: its rollback journal is left
// beside it, and only a writer may put the database right again. The sqlite3 shell, told to kill
// itself, is that writer.
void WriteDatabaseLeftMidWrite(const FixtureDir& dir) {
  std::vector<DictionaryRow> rows;
  for (int i = 0; i < 2000; ++i) rows.push_back({"กา" + std::to_string(i), std::string(200, 'm')});
  const std::string file = dir.WriteDictionary("lexova.dtb", rows);
  QProcess::execute(QStringLiteral("sqlite3"), {QString::fromStdString(file), "PRAGMA cache_size=2;", "BEGIN;",
                                                "UPDATE tlex SET meaning = randomblob(300);", ".shell kill -9 $PPID"});
  if (!QFile::exists(QString::fromStdString(file + "-journal"))) throw std::runtime_error("no journal was left");
}

struct BrokenDatabase {
  const char* name;
  MakeFiles make;
  const char* message;  // part of every reported message
};

const std::vector<BrokenDatabase> kBrokenDatabases = {
    {"Empty", [](const FixtureDir& dir) { dir.WriteFile("lexova.dtb", ""); }, "no such table: tlex"},
    {"CutInHalf", WriteDatabaseCutInHalf, "database disk image is malformed"},
    {"RandomBytes", [](const FixtureDir& dir) { dir.WriteFile("lexova.dtb", RandomBytes(64 * 1024, 1)); },
     "file is not a database"},
    {"WithoutTheTable",
     [](const FixtureDir& dir) {
       dir.ExecSql("lexova.dtb", {"CREATE TABLE words(keltext TEXT, meaning TEXT)",
                                  "INSERT INTO words VALUES ('กกุธานที', 'river')"});
     },
     "no such table: tlex"},
    {"TableWithOneColumn",
     [](const FixtureDir& dir) {
       dir.ExecSql("lexova.dtb", {"CREATE TABLE tlex(keltext TEXT)", "INSERT INTO tlex VALUES ('กกุธานที')"});
     },
     "no meaning column"},
    {"LeftMidWrite", WriteDatabaseLeftMidWrite, "attempt to write a readonly database"},
    {"Directory", [](const FixtureDir& dir) { QDir(QString::fromStdString(dir.path())).mkdir("lexova.dtb"); },
     "disk I/O error"},
};

void PrintTo(const BrokenDatabase& database, std::ostream* out) { *out << database.name; }

class BrokenDatabaseTest : public HostileFileTest, public ::testing::WithParamInterface<BrokenDatabase> {};

TEST_P(BrokenDatabaseTest, IsReportedAtStartAndAtEverySearchWhileTheWindowGoesOn) {
  WriteWorkingIndex();
  GetParam().make(dir_);
  const std::string before = Fingerprint();
  OpenOnFolder();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find(GetParam().message), std::string::npos) << reported_[0];

  ClickKeyThenSearchButton();
  EXPECT_EQ(SearchText(), T("ก")) << "the key still types";
  ASSERT_EQ(reported_.size(), 3u) << "the key's search and the button's search each report";
  for (const ThaiText& message : reported_) EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Fingerprint(), before);
  form_.reset();
  EXPECT_EQ(Fingerprint(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenDatabaseTest, ::testing::ValuesIn(kBrokenDatabases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dictionary whose default headword, stored first, has the given meaning.
MakeFiles DictionaryWithMeaning(std::string meaning_utf8) {
  return [meaning_utf8](const FixtureDir& dir) {
    dir.WriteDictionary("lexova.dtb", {{"กกุธานที", meaning_utf8}, {"กา", "crow"}});
  };
}

// The default headword, stored first, with a value of the SQL given for its meaning.
MakeFiles DictionaryWithMeaningValue(const std::string& sql_value) {
  return [sql_value](const FixtureDir& dir) {
    dir.ExecSql("lexova.dtb", {"CREATE TABLE tlex(keltext TEXT, meaning TEXT)",
                               "INSERT INTO tlex VALUES ('กกุธานที', " + sql_value + ")",
                               "INSERT INTO tlex VALUES (NULL, NULL)", "INSERT INTO tlex VALUES ('กา', 'crow')"});
  };
}

// Lines of about 125 bytes in code page 874: Thai text, the line's number and filler.
std::string LongMeaningUtf8(size_t lines) {
  std::string meaning;
  for (size_t i = 0; i < lines; ++i) meaning += "ความหมายบรรทัดที่ " + std::to_string(i) + " " + std::string(100, 'x') + "\r\n";
  return meaning;
}

struct OddDatabase {
  const char* name;
  MakeFiles make;
  std::string meaning_utf8;  // the meaning shown for the default headword
};

const std::vector<OddDatabase> kOddDatabases = {
    {"FiveMegabyteMeaning", DictionaryWithMeaning(LongMeaningUtf8(40'000)), LongMeaningUtf8(40'000)},
    {"OneUnbrokenMegabyteLine", DictionaryWithMeaning(std::string(1'000'000, 'x')), std::string(1'000'000, 'x')},
    {"NullMeaning", DictionaryWithMeaningValue("NULL"), ""},
    {"IntegerMeaning", DictionaryWithMeaningValue("42"), "42"},
    {"BlobMeaning", DictionaryWithMeaningValue("x'41ff42'"), "A?B"},
    {"WalMode",
     [](const FixtureDir& dir) {
       DictionaryWithMeaning("river")(dir);
       dir.ExecSql("lexova.dtb", {"PRAGMA journal_mode=WAL"});
     },
     "river"},
};

void PrintTo(const OddDatabase& database, std::ostream* out) { *out << database.name; }

class OddDatabaseTest : public HostileFileTest, public ::testing::WithParamInterface<OddDatabase> {};

TEST_P(OddDatabaseTest, IsShownWithoutAnError) {
  WriteWorkingIndex();
  GetParam().make(dir_);
  const std::string before = Fingerprint();
  OpenOnFolder();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(MeaningBoxUtf8(), GetParam().meaning_utf8 + "\r\n");

  Form().Memo1->ShowText({});
  ClickKeyThenSearchButton();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  EXPECT_EQ(MeaningBoxUtf8(), GetParam().meaning_utf8 + "\r\n") << "ก finds the same record";
  EXPECT_EQ(Fingerprint(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, OddDatabaseTest, ::testing::ValuesIn(kOddDatabases),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program's connection in the middle of a write: it holds the exclusive lock, so no
// reader may start until it ends.
class WriterInProgress {
 public:
  explicit WriterInProgress(const std::string& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(QString::fromStdString(file));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    Exec("BEGIN EXCLUSIVE");
    Exec("UPDATE tlex SET meaning = 'being rewritten'");
  }
  ~WriterInProgress() { End(); }

  // Takes its write back and closes.
  void End() {
    if (!QSqlDatabase::contains(kConnection)) return;
    Exec("ROLLBACK");
    QSqlDatabase::database(kConnection).close();
    QSqlDatabase::removeDatabase(kConnection);
  }

 private:
  static void Exec(const char* sql) {
    QSqlQuery query(QSqlDatabase::database(kConnection));
    if (!query.exec(QString::fromLatin1(sql))) throw std::runtime_error(query.lastError().text().toStdString());
  }

  static inline const QString kConnection = QStringLiteral("another-program");
};

using LockedDatabaseTest = HostileFileTest;

TEST_F(LockedDatabaseTest, ReadsFailWithAClearMessageWhileAWriterHoldsItAndWorkOnceItEnds) {
  WriteWorkingIndex();
  WriteWorkingDatabase();
  const std::string before = Fingerprint();
  {
    WriterInProgress writer(dir_.Path("lexova.dtb"));
    OpenOnFolder();
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].find("database is locked"), std::string::npos) << reported_[0];
  }
  ClickKeyThenSearchButton();
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(MeaningBoxUtf8(), "river\r\n");
  EXPECT_EQ(Fingerprint(), before);
}

}  // namespace
}  // namespace sarovin::fixture
