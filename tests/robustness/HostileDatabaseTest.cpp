// lexova.dtb made to break the window: every failure ends in the error box with the database's
// own message, at start-up and again at every search, and the window goes on working; odd but
// readable values and databases made by other tools are shown as they are; a file put right is
// read at the next search; nothing in the folder is ever written.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include <unistd.h>

#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/SearchBox.h"
#include "tests/robustness/HostileFiles.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/OtherToolDatabases.h"
#include "tests/support/SameText.h"

namespace sarovin::fixture {
namespace {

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

// A writer in WAL mode that committed tlex and its rows and was killed before it closed the
// database: the commits are in lexova.dtb-wal only, with the -shm index beside it.
void WriteWalLeftByAKilledWriter(const FixtureDir& dir) {
  const std::string file = dir.Path("lexova.dtb");
  dir.RunSqliteTool("lexova.dtb", "PRAGMA journal_mode=WAL; CREATE TABLE other(x);");
  QProcess::execute(QStringLiteral("sqlite3"),
                    {QString::fromStdString(file), "CREATE TABLE tlex(keltext TEXT, meaning TEXT);",
                     "INSERT INTO tlex VALUES ('กกุธานที', 'river'), ('กา', 'crow');", ".shell kill -9 $PPID"});
  for (const char* beside : {"-wal", "-shm"}) {
    if (!QFile::exists(QString::fromStdString(file + beside))) throw std::runtime_error(std::string("no ") + beside);
  }
}

// The working database with a file that is not a file under a name SQLite opens beside it.
MakeFiles WorkingDatabaseWith(void (*make)(const FixtureDir&, const char*), const char* beside) {
  return [make, beside](const FixtureDir& dir) {
    WriteWorkingDatabase(dir);
    make(dir, beside);
  };
}

// lexova.dtb a link to a database in another folder, with a named pipe beside that database,
// where SQLite looks for its journal.
void WriteLinkToADatabaseWithAPipeBesideIt(const FixtureDir& dir) {
  MakeFolder(dir, "elsewhere");
  dir.WriteDictionary("elsewhere/real.dtb", {{"กกุธานที", "river"}});
  MakeNamedPipe(dir, "elsewhere/real.dtb-journal");
  MakeLink(dir, "lexova.dtb", "elsewhere/real.dtb");
}

struct BrokenDatabase {
  const char* name;
  MakeFiles make;
  const char* message;            // part of every reported message
  const char* headword_utf8 = "";  // in the headword box after start-up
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
    // Reading the meaning fails: the headword read before it stays in the panel.
    {"TableWithOneColumn",
     [](const FixtureDir& dir) {
       dir.RunSqliteTool("lexova.dtb", "CREATE TABLE tlex(keltext TEXT); INSERT INTO tlex VALUES ('กกุธานที');");
     },
     "no meaning column", "กกุธานที"},
    {"LeftMidWrite", WriteDatabaseLeftMidWrite, "attempt to write a readonly database"},
    {"Directory", [](const FixtureDir& dir) { MakeFolder(dir, "lexova.dtb"); },
     "disk I/O error"},
    // Each would keep the start-up waiting for ever.
    {"NamedPipe", [](const FixtureDir& dir) { MakeNamedPipe(dir, "lexova.dtb"); },
     "lexova.dtb is a named pipe, not a regular file"},
    {"Socket", [](const FixtureDir& dir) { MakeSocket(dir, "lexova.dtb"); }, "lexova.dtb is a socket, not a regular file"},
    {"EndlessDevice", [](const FixtureDir& dir) { MakeLinkToEndlessDevice(dir, "lexova.dtb"); },
     "lexova.dtb is a character device, not a regular file"},
    // SQLite opens the names beside the database too, the journal at every lookup: each of these
    // would keep the start-up waiting for ever, or the first search after it was made.
    {"NamedPipeAsItsJournal", WorkingDatabaseWith(MakeNamedPipe, "lexova.dtb-journal"),
     "lexova.dtb-journal is a named pipe, not a regular file"},
    {"NamedPipeAsItsWal", WorkingDatabaseWith(MakeNamedPipe, "lexova.dtb-wal"),
     "lexova.dtb-wal is a named pipe, not a regular file"},
    {"NamedPipeAsItsShm", WorkingDatabaseWith(MakeNamedPipe, "lexova.dtb-shm"),
     "lexova.dtb-shm is a named pipe, not a regular file"},
    {"EndlessDeviceAsItsJournal", WorkingDatabaseWith(MakeLinkToEndlessDevice, "lexova.dtb-journal"),
     "lexova.dtb-journal is a character device, not a regular file"},
    {"LinkToANamedPipeAsItsWal",
     [](const FixtureDir& dir) {
       WriteWorkingDatabase(dir);
       MakeNamedPipe(dir, "pipe");
       MakeLink(dir, "lexova.dtb-wal", "pipe");
     },
     "lexova.dtb-wal is a named pipe, not a regular file"},
    {"NamedPipeBesideTheDatabaseALinkLeadsTo", WriteLinkToADatabaseWithAPipeBesideIt,
     "elsewhere/real.dtb-journal is a named pipe, not a regular file"},
    // SQLite reads a -wal file beside a database in rollback mode too, and makes its -shm index.
    {"WalBesideADatabaseInRollbackMode",
     [](const FixtureDir& dir) {
       WriteWorkingDatabase(dir);
       dir.WriteFile("lexova.dtb-wal", RandomBytes(4096, 3));
     },
     "The dictionary database's last changes are in lexova.dtb-wal and must be checkpointed first"},
    // Without the -shm index SQLite reads the commits only where it may make an index.
    {"WalWithoutItsIndex",
     [](const FixtureDir& dir) {
       WriteWalLeftByAKilledWriter(dir);
       QFile::remove(QString::fromStdString(dir.Path("lexova.dtb-shm")));
     },
     "The dictionary database's last changes are in lexova.dtb-wal and must be checkpointed first"},
};

void PrintTo(const BrokenDatabase& database, std::ostream* out) { *out << database.name; }

using BrokenDatabaseTest = HostileFileCaseTest<BrokenDatabase>;

TEST_P(BrokenDatabaseTest, IsReportedAtStartAndAtEverySearchWhileTheWindowGoesOn) {
  WriteWorkingIndex();
  GetParam().make(dir_);
  const std::string before = Fingerprint();
  OpenOnFolder();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find(GetParam().message), std::string::npos) << reported_[0];
  EXPECT_EQ(HeadwordBoxUtf8(), GetParam().headword_utf8);
  EXPECT_EQ(MeaningBoxUtf8(), "");
  EXPECT_EQ(EnabledKeys().size(), static_cast<size_t>(ThaiKeyCount)) << "start-up ended before the keys were set";

  ClickKeyThenSearchButton();
  EXPECT_EQ(SearchText(), T("ก")) << "the key still types";
  ASSERT_EQ(reported_.size(), 3u) << "the key's search and the button's search each report";
  for (const ThaiText& message : reported_) EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  EXPECT_TRUE(Form().isVisible());
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenDatabaseTest, ::testing::ValuesIn(kBrokenDatabases), CaseName);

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
const std::string kFiveMegabyteMeaning = NumberedLines("ความหมายบรรทัดที่ ", 0, 39'999, " " + std::string(100, 'x'));

struct OddDatabase {
  const char* name;
  MakeFiles make;
  std::string meaning_utf8;  // the meaning shown for the default headword
};

const std::vector<OddDatabase> kOddDatabases = {
    {"FiveMegabyteMeaning", DictionaryWithMeaning(kFiveMegabyteMeaning), kFiveMegabyteMeaning},
    {"OneUnbrokenMegabyteLine", DictionaryWithMeaning(std::string(1'000'000, 'x')), std::string(1'000'000, 'x')},
    {"NullMeaning", DictionaryWithMeaningValue("NULL"), ""},
    {"IntegerMeaning", DictionaryWithMeaningValue("42"), "42"},
    // The byte that begins no UTF-8 character reads as the replacement character.
    {"BlobMeaning", DictionaryWithMeaningValue("x'41ff42'"), "A\uFFFDB"},
    {"WalMode",
     [](const FixtureDir& dir) {
       DictionaryWithMeaning("river")(dir);
       dir.ExecSql("lexova.dtb", {"PRAGMA journal_mode=WAL"});
     },
     "river"},
    {"CommitsLeftInTheWal", WriteWalLeftByAKilledWriter, "river"},
};

void PrintTo(const OddDatabase& database, std::ostream* out) { *out << database.name; }

using OddDatabaseTest = HostileFileCaseTest<OddDatabase>;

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
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, OddDatabaseTest, ::testing::ValuesIn(kOddDatabases), CaseName);

// A row whose meaning is 25 MB of Thai words, past the 16 MiB that the window reads of a meaning
// (made by SQLite itself, so that the test builds no such text): the window shows its start with
// the line that says the rest was left out, and a copy takes what it shows.
TEST_F(HostileFileTest, AMeaningPastTheBoundShowsItsStartAndSaysSo) {
  WriteWorkingIndex();
  const QByteArray piece = QByteArrayLiteral("ความหมาย ");  // 25 bytes of UTF-8
  dir_.ExecSql("lexova.dtb", {"CREATE TABLE tlex(keltext TEXT, meaning TEXT)",
                              "INSERT INTO tlex VALUES ('กกุธานที', replace(hex(zeroblob(1000000)), '00', '" +
                                  piece.toStdString() + "'))"});
  OpenOnFolder();
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  // The letter that the bound cuts in two is left out.
  const QString start = QString::fromUtf8(piece.repeated(kLongestMeaning / piece.size() + 1).first(kLongestMeaning - 1));
  EXPECT_TRUE(SameText(Form().Memo1->Text(), start + QStringLiteral("\r\n") + CutMeaningLine() + QStringLiteral("\r\n")));
  Form().Memo1->selectAll();
  Form().Memo1->copy();
  EXPECT_TRUE(SameText(QApplication::clipboard()->text(), start + u'\n' + CutMeaningLine() + u'\n'));
}

// A search as the search button runs it: the text set, then the button clicked.
void SearchFor(TForm1& form, const char* utf8) {
  form.SearchE->SetText(T(utf8));
  QTest::mouseClick(form.SearchB, Qt::LeftButton);
}

struct Shown {
  const char* search_utf8;  // searched for; nullptr for the entry shown at start-up
  const char* headword_utf8;
  const char* meaning_utf8;  // without the line end the meaning box adds
};

struct OtherToolDatabase {
  const char* name;
  std::string script;  // for the sqlite3 tool
  std::vector<Shown> shown;  // in order; each entry differs from the one before
};

const std::vector<OtherToolDatabase> kOtherToolDatabases = {
    // Little-endian "กĂ" lies between "กก" and "กข": a range of bytes would show it for "กก".
    {"Utf16le",
     Utf16DatabaseScript("UTF-16le"),
     {{nullptr, "กกุธานที", "river"}, {"กา", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    {"Utf16be",
     Utf16DatabaseScript("UTF-16be"),
     {{nullptr, "กกุธานที", "river"}, {"กา", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    {"NoCaseColumn",
     CollatedDatabaseScript("NOCASE"),
     {{nullptr, "กกุธานที", "river"}, {"app", "apple", "small"}, {"App", "Apple", "capital"}, {"ก9", "ก9", "nine"}}},
    {"CustomCollationColumn",
     CollatedDatabaseScript(kCollationOnlyTheToolKnows),
     {{nullptr, "กกุธานที", "river"}, {"app", "apple", "small"}, {"App", "Apple", "capital"}, {"ก9", "ก9", "nine"}}},
    // The index of keltext would deliver the default headword first.
    {"WithoutRowid",
     WithoutRowidDatabaseScript(),
     {{nullptr, "กกุธานที", "river"}, {"ก", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    {"View", ViewDatabaseScript(), {{nullptr, "กกุธานที", "river"}, {"ก", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    // Read as the row number, the column would find no default headword (its value is NULL), and
    // rice for crow (the lowest value among the crows' is rice's too).
    {"ColumnNamedRowid",
     ShadowedRowidDatabaseScript({"rowid"}),
     {{nullptr, "กกุธานที", "river"}, {"กา", "กา", "crow"}, {"กก", "กกุธานที", "river"}, {"ก", "กา", "crow"}}},
    {"ColumnNamedUnderscoreRowid",
     ShadowedRowidDatabaseScript({"_rowid_"}),
     {{nullptr, "กกุธานที", "river"}, {"ก", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    {"ColumnNamedOid",
     ShadowedRowidDatabaseScript({"oid"}),
     {{nullptr, "กกุธานที", "river"}, {"ก", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
    {"ColumnsTakingEveryNameOfTheRowNumber",
     ShadowedRowidDatabaseScript({"ROWID", "_rowid_", "Oid"}),
     {{nullptr, "กกุธานที", "river"}, {"ก", "กา", "crow"}, {"กก", "กกุธานที", "river"}}},
};

void PrintTo(const OtherToolDatabase& database, std::ostream* out) { *out << database.name; }

using OtherToolDatabaseTest = HostileFileCaseTest<OtherToolDatabase>;

TEST_P(OtherToolDatabaseTest, ShowsTheRecordsWhoseHeadwordsMatchByteForByte) {
  WriteWorkingIndex();
  dir_.RunSqliteTool("lexova.dtb", GetParam().script);
  const std::string before = Fingerprint();
  OpenOnFolder();
  for (const Shown& shown : GetParam().shown) {
    if (shown.search_utf8 != nullptr) SearchFor(Form(), shown.search_utf8);
    const std::string what = shown.search_utf8 != nullptr ? shown.search_utf8 : "start-up";
    EXPECT_EQ(HeadwordBoxUtf8(), shown.headword_utf8) << what;
    EXPECT_EQ(MeaningBoxUtf8(), std::string(shown.meaning_utf8) + "\r\n") << what;
  }
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, OtherToolDatabaseTest, ::testing::ValuesIn(kOtherToolDatabases), CaseName);

// A file that is not a file made under a name SQLite opens beside the database while the window
// is open: the next search reports it at once instead of waiting on it, and once it is gone the
// search after reads the database.
struct BesideName {
  const char* name;
  const char* file_name;
};

const std::vector<BesideName> kBesideNames = {
    {"Journal", "lexova.dtb-journal"}, {"Wal", "lexova.dtb-wal"}, {"Shm", "lexova.dtb-shm"}};

void PrintTo(const BesideName& beside, std::ostream* out) { *out << beside.name; }

using NamedPipeMadeWhileOpenTest = HostileFileCaseTest<BesideName>;

TEST_P(NamedPipeMadeWhileOpenTest, IsReportedAtTheNextSearchAndTheSearchAfterItIsGoneReads) {
  WriteWorkingIndex();
  WriteWorkingDatabase();
  OpenOnFolder();
  ASSERT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  MakeNamedPipe(dir_, GetParam().file_name);
  const std::string before = Fingerprint();
  SearchFor(Form(), "กา");
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0], std::string(GetParam().file_name) + " is a named pipe, not a regular file");
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(Fingerprint(), before);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(dir_.Path(GetParam().file_name))));
  SearchFor(Form(), "ข");
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_EQ(HeadwordBoxUtf8(), "ข้าว");
}

INSTANTIATE_TEST_SUITE_P(Files, NamedPipeMadeWhileOpenTest, ::testing::ValuesIn(kBesideNames), CaseName);

// Another program changes the database while the window is open (the sqlite3 tool gives กา a new
// meaning, adds กบ and removes ข้าว, then vacuums the file): the next search reads the file as it
// then stands, in either journal mode, and the program writes nothing.
struct JournalMode {
  const char* name;
  const char* pragma;
};

const std::vector<JournalMode> kJournalModes = {{"Wal", "PRAGMA journal_mode=WAL"},
                                                {"Rollback", "PRAGMA journal_mode=DELETE"}};

void PrintTo(const JournalMode& mode, std::ostream* out) { *out << mode.name; }

using ChangedByAnotherProgramTest = HostileFileCaseTest<JournalMode>;

TEST_P(ChangedByAnotherProgramTest, IsReadAtTheNextSearch) {
  WriteWorkingIndex();
  WriteWorkingDatabase();
  dir_.ExecSql("lexova.dtb", {GetParam().pragma});
  OpenOnFolder();
  SearchFor(Form(), "กา");
  ASSERT_EQ(MeaningBoxUtf8(), "crow\r\n");
  SearchFor(Form(), "ข");
  ASSERT_EQ(MeaningBoxUtf8(), "rice\r\n");
  dir_.RunSqliteTool("lexova.dtb",
                     "UPDATE tlex SET meaning = 'raven' WHERE keltext = 'กา'; INSERT INTO tlex VALUES ('กบ', 'frog');"
                     "DELETE FROM tlex WHERE keltext = 'ข้าว'; VACUUM;");
  const std::string before = Fingerprint();
  SearchFor(Form(), "กา");
  EXPECT_EQ(MeaningBoxUtf8(), "raven\r\n");
  SearchFor(Form(), "กบ");
  EXPECT_EQ(MeaningBoxUtf8(), "frog\r\n");
  SearchFor(Form(), "ข");
  EXPECT_EQ(HeadwordBoxUtf8(), "กบ") << "ข้าว is gone: the entry before stays";
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, ChangedByAnotherProgramTest, ::testing::ValuesIn(kJournalModes), CaseName);

// Files beside the database that belong to other users or have another mode than the database.
// SQLite, run by root, gives every journal, -wal and -shm file it opens to the database's owner,
// and sets an empty one to the database's mode: the program changes neither.
struct OwnedFile {
  const char* file_name;
  uid_t owner;
};

struct FilesOfOthers {
  const char* name;
  MakeFiles make;
  std::vector<OwnedFile> owners;
  const char* message;  // reported at start-up and at each search; null where the entry shows
};

constexpr uid_t kOneUser = 1000;
constexpr uid_t kAnotherUser = 65534;

const std::vector<FilesOfOthers> kFilesOfOthers = {
    {"HotJournal", WriteDatabaseLeftMidWrite, {{"lexova.dtb", kOneUser}, {"lexova.dtb-journal", kAnotherUser}},
     "attempt to write a readonly database"},
    {"CommitsLeftInTheWal",
     WriteWalLeftByAKilledWriter,
     {{"lexova.dtb", kOneUser}, {"lexova.dtb-wal", kAnotherUser}, {"lexova.dtb-shm", kAnotherUser}},
     nullptr},
    {"EmptyShmOfAnotherMode",
     [](const FixtureDir& dir) {
       WriteWalLeftByAKilledWriter(dir);
       dir.WriteFile("lexova.dtb-shm", "");
       QFile::setPermissions(QString::fromStdString(dir.Path("lexova.dtb-shm")), QFileDevice::ReadOwner);
     },
     {},
     nullptr},
};

void PrintTo(const FilesOfOthers& files, std::ostream* out) { *out << files.name; }

using FilesOfOthersTest = HostileFileCaseTest<FilesOfOthers>;

TEST_P(FilesOfOthersTest, KeepTheirOwnersAndModes) {
  if (!GetParam().owners.empty() && ::geteuid() != 0) GTEST_SKIP() << "only root gives files to other users";
  WriteWorkingIndex();
  GetParam().make(dir_);
  for (const OwnedFile& file : GetParam().owners) {
    ASSERT_EQ(::chown(dir_.Path(file.file_name).c_str(), file.owner, file.owner), 0) << file.file_name;
  }
  const std::string before = Fingerprint();
  OpenOnFolder();
  ClickKeyThenSearchButton();
  if (GetParam().message != nullptr) {
    ASSERT_EQ(reported_.size(), 3u);
    for (const ThaiText& message : reported_) EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  } else {
    EXPECT_EQ(reported_, std::vector<ThaiText>{});
    EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  }
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, FilesOfOthersTest, ::testing::ValuesIn(kFilesOfOthers), CaseName);

// tlex as a view over a recursive query without end: a lookup that finds no record in it would
// run for ever. Each is stopped after a second and reported; the window goes on, and a lookup
// that can end finds its record. No step keeps the window waiting much longer than the bound.
constexpr const char* kEndlessRecords =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT 'w' || x AS keltext, 'm' || x AS meaning "
    "FROM c";

struct LookUpStep {
  const char* search_utf8;  // nullptr for the start-up
  bool stopped;
  const char* headword_utf8;  // in the headword box afterwards
};

struct EndlessView {
  const char* name;
  std::string script;
  std::vector<LookUpStep> steps;
};

const std::vector<EndlessView> kEndlessViews = {
    {"Endless",
     std::string("CREATE VIEW tlex AS ") + kEndlessRecords + ";",
     {{nullptr, true, ""}, {"กา", true, ""}}},
    {"DefaultHeadwordFirst",
     std::string("CREATE VIEW tlex AS SELECT 'กกุธานที' AS keltext, 'river' AS meaning UNION ALL SELECT * FROM (") +
         kEndlessRecords + ");",
     {{nullptr, false, "กกุธานที"}, {"กา", true, "กกุธานที"}, {"w1", false, "w1"}, {"ข", true, "w1"}}},
};

void PrintTo(const EndlessView& view, std::ostream* out) { *out << view.name; }

using EndlessViewTest = HostileFileCaseTest<EndlessView>;

constexpr qint64 kLongestWaitMs = 2500;

TEST_P(EndlessViewTest, EachLookUpIsStoppedAfterASecondAndTheWindowGoesOn) {
  WriteWorkingIndex();
  dir_.RunSqliteTool("lexova.dtb", GetParam().script);
  const std::string before = Fingerprint();
  size_t stopped = 0;
  for (const LookUpStep& step : GetParam().steps) {
    const std::string what = step.search_utf8 != nullptr ? step.search_utf8 : "start-up";
    QElapsedTimer waited;
    waited.start();
    step.search_utf8 != nullptr ? SearchFor(Form(), step.search_utf8) : OpenOnFolder();
    EXPECT_LT(waited.elapsed(), kLongestWaitMs) << what;
    if (step.stopped) ++stopped;
    ASSERT_EQ(reported_.size(), stopped) << what;
    if (step.stopped) {
      EXPECT_EQ(reported_.back(), "The lookup in the dictionary database took longer than a second and was stopped")
          << what;
    }
    EXPECT_EQ(HeadwordBoxUtf8(), step.headword_utf8) << what;
  }
  QTest::mouseClick(Form().delallB, Qt::LeftButton);
  EXPECT_EQ(SearchText(), "") << "the window takes clicks";
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, EndlessViewTest, ::testing::ValuesIn(kEndlessViews), CaseName);

using NullHeadwordTest = HostileFileTest;

// The empty text reaches the store's prefix lookup only through a saved empty headword: it finds
// the first record that has a headword, never one whose headword is NULL.
TEST_F(NullHeadwordTest, ChoosingASavedEmptyHeadwordShowsTheFirstRecordThatHasOne) {
  WriteWorkingIndex();
  dir_.RunSqliteTool("lexova.dtb", NullHeadwordsDatabaseScript());
  const std::string before = Fingerprint();
  OpenOnFolder();
  ASSERT_EQ(HeadwordBoxUtf8(), "") << "this dictionary lacks the default headword";
  QTest::mouseClick(Form().Button3, Qt::LeftButton);
  Form().HistoryL->setFocus();
  QTest::keyClick(Form().HistoryL, Qt::Key_Down);
  ASSERT_EQ(Form().HistoryL->currentIndex(), 0);
  EXPECT_EQ(HeadwordBoxUtf8(), "กา");
  EXPECT_EQ(MeaningBoxUtf8(), "crow\r\n");
  EXPECT_EQ(reported_, std::vector<ThaiText>{});
  EXPECT_EQ(Fingerprint(), before);
}

// SQLite opens a file that is not a database, and a folder, and fails only on the first read; that
// read belongs to the open, so the good file that the user then moves into its place is read at
// the next search, without a restart.
struct ReplacedFile {
  const char* name;
  MakeFiles make;
  const char* message;
};

const std::vector<ReplacedFile> kReplacedFiles = {
    {"RandomBytes", [](const FixtureDir& dir) { dir.WriteFile("lexova.dtb", RandomBytes(64 * 1024, 2)); },
     "file is not a database"},
    {"Directory", [](const FixtureDir& dir) { MakeFolder(dir, "lexova.dtb"); },
     "disk I/O error"},
};

void PrintTo(const ReplacedFile& file, std::ostream* out) { *out << file.name; }

using ReplacedFileTest = HostileFileCaseTest<ReplacedFile>;

TEST_P(ReplacedFileTest, AGoodFileMovedIntoItsPlaceIsReadAtTheNextSearch) {
  WriteWorkingIndex();
  GetParam().make(dir_);
  OpenOnFolder();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find(GetParam().message), std::string::npos) << reported_[0];
  EXPECT_EQ(HeadwordBoxUtf8(), "");

  const FixtureDir elsewhere;
  const std::string good = elsewhere.RunSqliteTool(
      "good.dtb", "CREATE TABLE tlex(keltext TEXT, meaning TEXT); INSERT INTO tlex VALUES ('กกุธานที', 'river');");
  QDir(QString::fromStdString(dir_.Path("lexova.dtb"))).removeRecursively();
  ASSERT_EQ(std::rename(good.c_str(), dir_.Path("lexova.dtb").c_str()), 0);
  const std::string before = Fingerprint();
  ClickKeyThenSearchButton();
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_EQ(MeaningBoxUtf8(), "river\r\n");
  ExpectNothingWrittenOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplacedFileTest, ::testing::ValuesIn(kReplacedFiles), CaseName);

using OneColumnTableTest = HostileFileTest;

// The panel is filled from a record without a meaning: the headword shows, and the meaning box,
// cleared before the meaning is read, keeps nothing of the entry before.
TEST_F(OneColumnTableTest, ClearsTheMeaningBoxBeforeTheFailure) {
  WriteWorkingIndex();
  WriteWorkingDatabase();
  OpenOnFolder();
  ASSERT_EQ(MeaningBoxUtf8(), "river\r\n");
  dir_.RunSqliteTool("lexova.dtb", "DROP TABLE tlex; CREATE TABLE tlex(keltext TEXT); INSERT INTO tlex VALUES ('กา');");
  const std::string before = Fingerprint();
  SearchFor(Form(), "ก");
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_NE(reported_[0].find("no meaning column"), std::string::npos) << reported_[0];
  EXPECT_EQ(HeadwordBoxUtf8(), "กา");
  EXPECT_EQ(MeaningBoxUtf8(), "");
  EXPECT_TRUE(Form().isVisible());
  ExpectNothingWrittenOnClosing(before);
}

using LockedDatabaseTest = HostileFileTest;

// Another program holds the database in the middle of a write. Each search reports the lock soon,
// far inside the driver's own 5-second wait (the bound leaves room for a slow machine), and the
// first search after the writer is done reads the file.
TEST_F(LockedDatabaseTest, IsReportedSoonAtEverySearchAndReadOnceTheWriterIsDone) {
  WriteWorkingIndex();
  WriteWorkingDatabase();
  const std::string before = Fingerprint();
  {
    WriterInAnotherProcess writer(dir_.Path("lexova.dtb"));
    QElapsedTimer waited;
    waited.start();
    OpenOnFolder();
    EXPECT_LT(waited.elapsed(), 2500);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].find("database is locked"), std::string::npos) << reported_[0];
    EXPECT_EQ(HeadwordBoxUtf8(), "");
    waited.restart();
    SearchFor(Form(), "ก");
    EXPECT_LT(waited.elapsed(), 2500);
    ASSERT_EQ(reported_.size(), 2u);
    EXPECT_NE(reported_[1].find("database is locked"), std::string::npos) << reported_[1];
    EXPECT_TRUE(Form().isVisible());
  }
  SearchFor(Form(), "กา");
  EXPECT_EQ(reported_.size(), 2u);
  EXPECT_EQ(HeadwordBoxUtf8(), "กา");
  EXPECT_EQ(MeaningBoxUtf8(), "crow\r\n");
  ExpectNothingWrittenOnClosing(before);
}

}  // namespace
}  // namespace sarovin::fixture
