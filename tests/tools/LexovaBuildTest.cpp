// Runs the real lexova-build on files made here and reads its output with the reader's own code.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <set>
#include <string>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "tests/support/FixtureDir.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;
using fixture::FolderFingerprint;

struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

ProgramRun RunLexovaBuild(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(LEXOVA_BUILD), arguments);
  // A guard against a hang, not a time limit of the build.
  if (!process.waitForFinished(120'000)) process.kill();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

ProgramRun Build(const std::string& input, const std::string& folder) {
  return RunLexovaBuild({QString::fromStdString(input), QString::fromStdString(folder)});
}

std::string ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll().toStdString();
}

// The first column of every row of a query on the database file.
QStringList QueryColumn(const std::string& file, const QString& sql) {
  const QString name = QStringLiteral("inspect");
  QStringList values;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(file));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery query(db);
      if (!query.exec(sql)) values << query.lastError().text();
      while (query.next()) values << query.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return values;
}

const char* const kGlossary =
    "# Thai words\n"
    "ข้าว\trice\\ncooked or raw\n"
    "\n"
    "กา\tcrow\n"
    "กรม\tC:\\\\กรม\\\\\n"
    "it's\tan apostrophe\n";

class LexovaBuildTest : public ::testing::Test {
 protected:
  FixtureDir dir_;
  std::string input_ = dir_.WriteFile("words.tsv", kGlossary);
  std::string folder_ = dir_.Path("out/dictionary");  // made by the build
};

TEST_F(LexovaBuildTest, WritesAnIndexAndADatabaseThatTheReaderLoads) {
  const ProgramRun run = Build(input_, folder_);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("ข้าว\r\nกา\r\nกรม\r\nit's\r\n"));
  HeadwordTable headwords;
  LoadHeadwordIndex(folder_ + "/allindex.idx", headwords);
  EXPECT_EQ(Utf8FromThai(headwords.Slot(1)), "ข้าว");
  EXPECT_EQ(Utf8FromThai(headwords.Slot(4)), "it's");
  EXPECT_TRUE(headwords.Slot(5).empty());

  DictionaryStore store(QString::fromStdString(folder_ + "/lexova.dtb"));
  const std::vector<std::pair<const char*, const char*>> meanings = {
      {"ข้าว", "rice\r\ncooked or raw"}, {"กา", "crow"}, {"กรม", "C:\\กรม\\"}, {"it's", "an apostrophe"}};
  for (const auto& [headword, meaning] : meanings) {
    store.LookUpExact(ThaiFromUtf8(headword));
    EXPECT_EQ(store.Meaning().toStdString(), meaning) << headword;
  }
  // Rows keep the input order: "กา" comes before "กรม" there, though after it by bytes.
  store.LookUpPrefix(ThaiFromUtf8("ก"));
  EXPECT_EQ(Utf8FromThai(store.Headword()), "กา");
}

TEST_F(LexovaBuildTest, TheDatabaseHasTheTableAndAnIndexOnTheHeadword) {
  ASSERT_EQ(Build(input_, folder_).exit_code, 0);
  const std::string file = folder_ + "/lexova.dtb";
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT name FROM pragma_table_info('tlex') ORDER BY cid")),
            (QStringList{QStringLiteral("keltext"), QStringLiteral("meaning")}));
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT ii.name FROM pragma_index_list('tlex') AS il, "
                                             "pragma_index_info(il.name) AS ii")),
            QStringList{QStringLiteral("keltext")});
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT typeof(keltext) || ' ' || typeof(meaning) FROM tlex")),
            QStringList(4, QStringLiteral("text text")));
}

TEST_F(LexovaBuildTest, BadInputIsReportedAndNothingIsWritten) {
  ASSERT_EQ(Build(input_, folder_).exit_code, 0);
  const std::string before = FolderFingerprint(folder_);
  const std::string bad = dir_.WriteFile("bad.tsv", "กา\tcrow\nข\n\tempty\n");

  for (const std::string& folder : {folder_, dir_.Path("fresh")}) {
    const ProgramRun run = Build(bad, folder);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(bad + ":2: the line has no TAB between the headword and the meaning\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(bad + ":3: the headword is empty\n"), std::string::npos) << run.err;
  }
  EXPECT_EQ(FolderFingerprint(folder_), before);
  EXPECT_FALSE(QDir(QString::fromStdString(dir_.Path("fresh"))).exists());
}

TEST_F(LexovaBuildTest, AFailedReplacementPutsTheOldIndexBack) {
  // A folder in the database's place: the new index can go in, the database cannot.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder_ + "/lexova.dtb")));
  QFile::copy(QString::fromStdString(input_), QString::fromStdString(folder_ + "/allindex.idx"));
  const std::string before = FolderFingerprint(folder_);

  const ProgramRun run = Build(input_, folder_);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("lexova.dtb"), std::string::npos) << run.err;
  EXPECT_EQ(FolderFingerprint(folder_), before);  // no new index, no temporary file left
}

TEST_F(LexovaBuildTest, ARebuildReplacesBothFiles) {
  ASSERT_EQ(Build(input_, folder_).exit_code, 0);
  ASSERT_EQ(Build(dir_.WriteFile("other.tsv", "ไก่\tchicken\n"), folder_).exit_code, 0);
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("ไก่\r\n"));
  EXPECT_EQ(QueryColumn(folder_ + "/lexova.dtb", QStringLiteral("SELECT meaning FROM tlex")),
            QStringList{QStringLiteral("chicken")});
  EXPECT_EQ(QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral("allindex.idx"), QStringLiteral("lexova.dtb")}));
}

// Past 4359 headwords the database also holds the first record of each prefix; a prefix lookup
// reads it. Up to 4359 the files are those of the builder before it (the sample is checked below).
TEST_F(LexovaBuildTest, ALargeGlossaryGetsTheFirstRecordTable) {
  std::string glossary;
  for (int i = 1; i <= 5000; ++i) glossary += "กา" + std::to_string(i % 2500) + "\tmeaning " + std::to_string(i) + "\n";
  ASSERT_EQ(Build(dir_.WriteFile("large.tsv", glossary), folder_).exit_code, 0);
  const std::string file = folder_ + "/lexova.dtb";
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
            (QStringList{QStringLiteral("tlex"), QStringLiteral("tlex_first")}));
  DictionaryStore store(QString::fromStdString(file));
  for (const auto& [prefix, meaning] : std::vector<std::pair<const char*, const char*>>{
           {"กา", "meaning 1"}, {"กา2", "meaning 2"}, {"กา24", "meaning 24"}, {"กา0", "meaning 2500"}}) {
    store.LookUpPrefix(ThaiFromUtf8(prefix));
    EXPECT_EQ(store.Meaning().toStdString(), meaning) << prefix;
  }
}

struct UsageCase {
  QStringList arguments;
  int exit_code;
  const char* output;  // expected in standard output, or in standard error on failure
};

TEST_F(LexovaBuildTest, AnswersHelpAndWrongUsage) {
  const std::vector<UsageCase> cases = {
      {{QStringLiteral("--help")}, 0, "\\n is a line break"},
      {{QStringLiteral("-h")}, 0, "no limit to the number of headwords"},
      {{QStringLiteral("--help")}, 0, "a meaning at most 1 MiB (1048576 bytes"},
      {{}, 2, "usage: lexova-build INPUT.tsv OUTPUT_DIR"},
      {{QStringLiteral("words.tsv")}, 2, "usage: lexova-build INPUT.tsv OUTPUT_DIR"},
      {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2, "usage:"},
      {{QString::fromStdString(dir_.Path("missing.tsv")), QString::fromStdString(folder_)}, 1, "cannot read"},
  };
  for (const UsageCase& c : cases) {
    const ProgramRun run = RunLexovaBuild(c.arguments);
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(run.exit_code, c.exit_code) << what;
    EXPECT_NE((c.exit_code == 0 ? run.out : run.err).find(c.output), std::string::npos) << what << "\n" << run.err;
  }
  EXPECT_FALSE(QDir(QString::fromStdString(folder_)).exists());
}

TEST(SampleDictionary, BuildsAFullIndexWithTheDefaultHeadword) {
  const FixtureDir dir;
  const ProgramRun run = Build(SAMPLE_GLOSSARY, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;

  const std::string index = ReadBytes(dir.Path("allindex.idx"));
  size_t lines = 0;
  for (size_t at = index.find("\r\n"); at != std::string::npos; at = index.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(HeadwordSlotCount));
  EXPECT_TRUE(index.ends_with("\r\n"));

  HeadwordTable headwords;
  LoadHeadwordIndex(dir.Path("allindex.idx"), headwords);
  std::set<std::string_view> distinct;
  for (int k = 1; k <= HeadwordSlotCount; ++k) {
    EXPECT_FALSE(headwords.Slot(k).empty()) << "slot " << k;
    distinct.insert(headwords.Slot(k));
  }
  EXPECT_EQ(distinct.size(), static_cast<size_t>(HeadwordSlotCount));
  EXPECT_TRUE(distinct.contains(ThaiFromUtf8("กกุธานที")));
  EXPECT_EQ(QueryColumn(dir.Path("lexova.dtb"), QStringLiteral("SELECT name FROM sqlite_master ORDER BY name")),
            (QStringList{QStringLiteral("tlex"), QStringLiteral("tlex_keltext")}));

  DictionaryStore store(QString::fromStdString(dir.Path("lexova.dtb")));
  store.LookUpExact(ThaiFromUtf8("กกุธานที"));
  ASSERT_TRUE(store.HasRecord());
  EXPECT_TRUE(store.Meaning().contains(QStringLiteral("Mahaparinibbana Sutta")));
}

}  // namespace
}  // namespace sarovin
