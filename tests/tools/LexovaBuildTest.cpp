// Runs the real lexova-build on files made here and reads its output with the reader's own code.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <set>
#include <string>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "tests/support/FixtureDir.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;
using fixture::FolderFingerprint;

// What one run left behind. An exit code of -1 means that the program did not end normally; no
// test expects it.
struct ProgramRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the program to its end and collects both output streams apart, since the tests check which
// of them a text goes to.
ProgramRun RunLexovaBuild(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  // Must come before start(), which hands the environment to the new process.
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LEXOVA_BUILD), arguments);
  // A guard against a hang, not a time limit of the build.
  if (!process.waitForFinished(120'000)) process.kill();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// The plain command line of one input and the output folder. Tests with options or several inputs
// call RunLexovaBuild themselves.
ProgramRun Build(const std::string& input, const std::string& folder) {
  return RunLexovaBuild({QString::fromStdString(input), QString::fromStdString(folder)});
}

// Opened without text mode, so CR LF reaches the comparison as it is on disk. A file that cannot
// be opened gives a marker text, which a failed comparison then shows instead of an empty string.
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
    // The database handle and the query live in this inner block because removeDatabase() below
    // needs both gone; otherwise Qt warns that the connection is still in use. That also frees the
    // name for the next call.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(file));
    // Looking at the file must neither change it nor create it, as some tests compare the folder
    // before and after.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open()) {
      QSqlQuery query(db);
      // A failed query puts its error text among the values, so the comparison fails and shows the
      // reason.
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

// Gives each test its own folder with the glossary already in it. dir_ must stay the first member:
// input_ and folder_ are initialized from it, in the order of declaration.
class LexovaBuildTest : public ::testing::Test {
 protected:
  FixtureDir dir_;
  std::string input_ = dir_.WriteFile("words.tsv", kGlossary);
  std::string folder_ = dir_.Path("out/dictionary");  // made by the build
};

TEST_F(LexovaBuildTest, WritesAnIndexAndADatabaseThatTheReaderLoads) {
  const ProgramRun run = Build(input_, folder_);
  ASSERT_EQ(run.exit_code, 0) << run.err;

  // The index is compared byte for byte: the headwords in input order, each closed by CR LF, the
  // last one included.
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("ข้าว\r\nกา\r\nกรม\r\nit's\r\n"));
  HeadwordTable headwords;
  LoadHeadwordIndex(folder_ + "/allindex.idx", headwords);
  // Slots count from 1, so four headwords fill 1 to 4 and slot 5 stays empty.
  EXPECT_EQ(Utf8FromThai(headwords.Slot(1)), "ข้าว");
  EXPECT_EQ(Utf8FromThai(headwords.Slot(4)), "it's");
  EXPECT_TRUE(headwords.Slot(5).empty());

  DictionaryStore store(QString::fromStdString(folder_ + "/lexova.dtb"));
  // The "\n" escape of the glossary comes back as CR LF, and each doubled backslash as one.
  const std::vector<std::pair<const char*, const char*>> meanings = {
      {"ข้าว", "rice\r\ncooked or raw"}, {"กา", "crow"}, {"กรม", "C:\\กรม\\"}, {"it's", "an apostrophe"}};
  for (const auto& [headword, meaning] : meanings) {
    // The lookup moves the store to a record, and Meaning() then reads from that record, so the
    // order of the two calls matters.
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
  // Ordering by cid gives the columns in the order in which the table declares them.
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT name FROM pragma_table_info('tlex') ORDER BY cid")),
            (QStringList{QStringLiteral("keltext"), QStringLiteral("meaning")}));
  // Joins each index of the table with its columns. A single row therefore proves that there is
  // one index, on one column.
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT ii.name FROM pragma_index_list('tlex') AS il, "
                                             "pragma_index_info(il.name) AS ii")),
            QStringList{QStringLiteral("keltext")});
  // typeof() tells how each value is really stored, whatever type the column declares; a blob in
  // one of the four rows would show here.
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT typeof(keltext) || ' ' || typeof(meaning) FROM tlex")),
            QStringList(4, QStringLiteral("text text")));
}

// A bad source, whatever its format, stops the build before anything is written: an existing pair
// stays as it was, with no temporary file beside it, and a folder that was not there is not made.
TEST_F(LexovaBuildTest, BadInputIsReportedAndNothingIsWritten) {
  ASSERT_EQ(Build(input_, folder_).exit_code, 0);
  // Taken once after a good build and compared after all six bad runs, three input lists into two
  // folders each, so a change made by any of them is caught.
  const std::string before = FolderFingerprint(folder_);
  // Two bad lines with different faults: both must be reported, not just the first.
  const std::string bad_tsv = dir_.WriteFile("bad.tsv", "กา\tcrow\nข\nค\tx\ty\n");
  const std::string bad_csv = dir_.WriteFile("bad.csv", "word,meaning\nกา,crow\nข,\"open\n");
  const std::vector<std::pair<QStringList, std::vector<std::string>>> cases = {
      {{QString::fromStdString(bad_tsv)},
       {bad_tsv + ":2: the line has no TAB between the headword and the meaning\n",
        bad_tsv + ":3: the meaning has the control character U+0009\n"}},
      {{QString::fromStdString(bad_csv)}, {bad_csv + ":3: the quoted field that starts here has no closing quote\n"}},
      // The good source before it is not written alone.
      {{QString::fromStdString(input_), QString::fromStdString(bad_csv)}, {bad_csv + ":3:"}},
  };
  for (const auto& [inputs, messages] : cases) {
    // One folder holds a finished dictionary and the other does not exist, which covers both
    // promises made above.
    for (const std::string& folder : {folder_, dir_.Path("fresh")}) {
      const ProgramRun run = RunLexovaBuild(QStringList(inputs) << QString::fromStdString(folder));
      EXPECT_EQ(run.exit_code, 1) << inputs.join(' ').toStdString();
      // Searched for as a part of the output, so the last case can give only the place, up to
      // ":3:".
      for (const std::string& message : messages) EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("lexova-build: bad input; nothing written\n"), std::string::npos) << run.err;
      EXPECT_EQ(run.out, "");
    }
  }
  EXPECT_EQ(FolderFingerprint(folder_), before);
  EXPECT_FALSE(QDir(QString::fromStdString(dir_.Path("fresh"))).exists());
}

TEST_F(LexovaBuildTest, AFailedReplacementPutsTheOldIndexBack) {
  // A folder in the database's place: the new index can go in, the database cannot.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder_ + "/lexova.dtb")));
  // Stands in for an old index; its content does not matter, as long as the same bytes are there
  // afterwards. mkpath() above has already made the folder that this copy needs.
  QFile::copy(QString::fromStdString(input_), QString::fromStdString(folder_ + "/allindex.idx"));
  const std::string before = FolderFingerprint(folder_);

  const ProgramRun run = Build(input_, folder_);
  // Failing to replace the files has a code of its own: 1 is for input that is bad or cannot be
  // read, 2 for wrong usage.
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("lexova.dtb"), std::string::npos) << run.err;
  EXPECT_EQ(FolderFingerprint(folder_), before);  // no new index, no temporary file left
}

TEST_F(LexovaBuildTest, ARebuildReplacesBothFiles) {
  ASSERT_EQ(Build(input_, folder_).exit_code, 0);
  // Shares no headword with the first glossary, so anything left over from the first build would
  // show up below.
  ASSERT_EQ(Build(dir_.WriteFile("other.tsv", "ไก่\tchicken\n"), folder_).exit_code, 0);
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("ไก่\r\n"));
  EXPECT_EQ(QueryColumn(folder_ + "/lexova.dtb", QStringLiteral("SELECT meaning FROM tlex")),
            QStringList{QStringLiteral("chicken")});
  // Hidden files are listed too, so a temporary file with a leading dot would also fail this.
  EXPECT_EQ(QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral("allindex.idx"), QStringLiteral("lexova.dtb")}));
}

// Past 4359 headwords the database also holds the first record of each prefix; a prefix lookup
// reads it. Up to 4359 the files are those of the builder before it (the sample is checked below).
TEST_F(LexovaBuildTest, ALargeGlossaryGetsTheFirstRecordTable) {
  std::string glossary;
  // The headwords run from กา1 to กา5000. They are all different, so none are joined and the count
  // stays above 4359.
  for (int i = 1; i <= 5000; ++i) glossary += "กา" + std::to_string(i) + "\tmeaning " + std::to_string(i) + "\n";
  ASSERT_EQ(Build(dir_.WriteFile("large.tsv", glossary), folder_).exit_code, 0);
  const std::string file = folder_ + "/lexova.dtb";
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")),
            (QStringList{QStringLiteral("tlex"), QStringLiteral("tlex_first")}));
  DictionaryStore store(QString::fromStdString(file));
  for (const auto& [prefix, meaning] : std::vector<std::pair<const char*, const char*>>{
           {"กา", "meaning 1"}, {"กา2", "meaning 2"}, {"กา24", "meaning 24"}, {"กา4999", "meaning 4999"}}) {
    store.LookUpPrefix(ThaiFromUtf8(prefix));
    EXPECT_EQ(store.Meaning().toStdString(), meaning) << prefix;
  }
}

// One command line with its exit code and a piece of the text it must print.
struct UsageCase {
  QStringList arguments;
  int exit_code;
  const char* output;  // expected in standard output, or in standard error on failure
};

TEST_F(LexovaBuildTest, AnswersHelpVersionAndWrongUsage) {
  const QString words = QString::fromStdString(input_);
  const QString folder = QString::fromStdString(folder_);
  // Without --install the last path is the output folder, so one path alone is wrong usage, with
  // or without --strict. --help is answered even between paths. A value may follow its option or
  // be joined to it by "=", and an empty value counts as none. In the last case a good input does
  // not make up for a missing one.
  const std::vector<UsageCase> cases = {
      {{QStringLiteral("--help")}, 0, "\\n is a line break"},
      {{QStringLiteral("-h")}, 0, "usage: lexova-build [OPTIONS] INPUT... OUTPUT_DIR\n       lexova-build [OPTIONS] --install INPUT...\n"},
      {{QStringLiteral("--help")}, 0, "headword, word, term, thai, คำ, คำศัพท์ or ศัพท์"},
      {{words, QStringLiteral("--help"), folder}, 0, "--headword-column N|NAME"},
      {{QStringLiteral("--version")}, 0, "lexova-build (Sarovin Dictionary) " SAROVIN_VERSION "\n"},
      {{}, 2, "usage: lexova-build [OPTIONS] INPUT... OUTPUT_DIR"},
      {{words}, 2, "usage: lexova-build [OPTIONS] INPUT... OUTPUT_DIR"},
      {{QStringLiteral("--strict"), words}, 2, "usage:"},
      {{QStringLiteral("--bogus"), words, folder}, 2, "lexova-build: unknown option --bogus (lexova-build --help lists the options)\n"},
      {{QStringLiteral("-x"), words, folder}, 2, "unknown option -x"},
      {{words, folder, QStringLiteral("--from")}, 2, "lexova-build: --from needs a value\n"},
      {{QStringLiteral("--from=xml"), words, folder}, 2, "lexova-build: --from takes stardict, dictd, csv or tsv, not xml\n"},
      {{QStringLiteral("--strict=yes"), words, folder}, 2, "lexova-build: --strict takes no value\n"},
      {{QStringLiteral("--headword-column="), words, folder}, 2, "--headword-column needs a value"},
      {{QString::fromStdString(dir_.Path("missing.tsv")), folder}, 1, "cannot read"},
      {{words, QString::fromStdString(dir_.Path("missing.csv")), folder}, 1, "cannot read"},
  };
  for (const UsageCase& c : cases) {
    const ProgramRun run = RunLexovaBuild(c.arguments);
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(run.exit_code, c.exit_code) << what;
    EXPECT_NE((c.exit_code == 0 ? run.out : run.err).find(c.output), std::string::npos) << what << "\n" << run.out << run.err;
    // Wrong usage must leave standard output empty, so that a pipe reading it gets nothing.
    if (c.exit_code == 2) {
      EXPECT_EQ(run.out, "") << what;
    }
  }
  // Not one of these runs may make the folder, neither the answers to --help nor the inputs that
  // cannot be read.
  EXPECT_FALSE(QDir(folder).exists());
}

// A bad option is one line, whatever follows it.
TEST_F(LexovaBuildTest, AnUnknownOptionIsOneLineOnStandardError) {
  const ProgramRun run = RunLexovaBuild({QStringLiteral("--colour"), QString::fromStdString(input_), QString::fromStdString(folder_)});
  EXPECT_EQ(run.exit_code, 2);
  // Counts line feeds: exactly one means that no usage text follows the message.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// Every headword that the index cannot hold is counted on standard output by its reason, with
// the first few examples and their places; the rest is written.
TEST_F(LexovaBuildTest, TheSummaryCountsEveryWordLeftOutByItsReason) {
  // The lines are: 1 the crow, 2 to 5 the Japanese word, 6 the word of 41 letters, one over the
  // limit, 7 the empty headword, 8 the second กา. The places in the summary below come from these
  // numbers.
  std::string tsv = "กา\tcrow\n";
  for (int i = 0; i < 4; ++i) tsv += "日本\tJapan\n";
  tsv += std::string(41, 'x') + "\tforty-one letters\n\tno headword\nกา\tkettle\n";
  const std::string file = dir_.WriteFile("mixed.tsv", tsv);
  const ProgramRun run = Build(file, folder_);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "lexova-build: 1 headwords written to " + folder_ + "/allindex.idx and lexova.dtb\n"
                     "lexova-build: 1 entries joined a headword given before; their meanings are added to its\n"
                     "lexova-build: 1 word(s) left out, empty:\n"
                     "  " + file + ":7 \"\"\n"
                     "lexova-build: 4 word(s) left out, with a character that code page 874 (Thai) cannot hold:\n"
                     "  " + file + ":2 \"日本\"\n  " + file + ":3 \"日本\"\n  " + file + ":4 \"日本\"\n  ...\n"
                     "lexova-build: 1 word(s) left out, longer than 40 bytes in code page 874:\n"
                     "  " + file + ":6 \"" + std::string(41, 'x') + "\" (41 bytes)\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("กา\r\n"));
  EXPECT_EQ(QueryColumn(folder_ + "/lexova.dtb", QStringLiteral("SELECT meaning FROM tlex")),
            QStringList{QStringLiteral("crow\r\n\r\nkettle")});

  // --strict: the same words make the input bad, and nothing is written.
  const std::string before = FolderFingerprint(folder_);
  const ProgramRun strict = RunLexovaBuild({QStringLiteral("--strict"), QString::fromStdString(file), QString::fromStdString(folder_)});
  EXPECT_EQ(strict.exit_code, 1);
  EXPECT_EQ(strict.out, "");
  // Under --strict the same summary goes to standard error, and standard output stays empty.
  EXPECT_NE(strict.err.find("lexova-build: 4 word(s) left out, with a character that code page 874 (Thai) cannot hold:\n"), std::string::npos) << strict.err;
  EXPECT_NE(strict.err.find("lexova-build: --strict: words were left out; nothing written\n"), std::string::npos) << strict.err;
  EXPECT_EQ(FolderFingerprint(folder_), before);
  // Without a word left out, --strict changes nothing.
  EXPECT_EQ(RunLexovaBuild({QStringLiteral("--strict"), QString::fromStdString(input_), QString::fromStdString(folder_)}).exit_code, 0);
}

// A CSV comes out in Thai dictionary order, not in its own: the rows of the database follow the
// index. Its meanings keep every character, as UTF-8 text.
TEST_F(LexovaBuildTest, ACsvIsWrittenInThaiOrderWithItsMeaningsAsUnicodeText) {
  // The headword column is found by its title, though it is the last one, and the id column goes
  // into no meaning. The quoted fields hold a comma and a line break, which must not end the field
  // or the row.
  const std::string csv = dir_.WriteFile("words.csv",
                                         "\xEF\xBB\xBFid,English,Thai\r\n"
                                         "1,elephant,ช้าง\r\n"
                                         "2,\"game, play\",เกม\r\n"
                                         "3,\"crow\r\n[kaa] 烏\",กา\r\n"
                                         "4,arm,แขน\r\n");
  const ProgramRun run = Build(csv, folder_);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Thai order files a word that begins with a written vowel under the consonant after it: เกม
  // under ก, แขน under ข. By bytes both would come after ช้าง.
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("กา\r\nเกม\r\nแขน\r\nช้าง\r\n"));
  const std::string file = folder_ + "/lexova.dtb";
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT keltext FROM tlex ORDER BY rowid")),
            (QStringList{QStringLiteral("กา"), QStringLiteral("เกม"), QStringLiteral("แขน"), QStringLiteral("ช้าง")}));
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT meaning FROM tlex ORDER BY rowid LIMIT 1")),
            QStringList{QStringLiteral("crow\r\n[kaa] 烏")});
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT DISTINCT typeof(keltext) || ' ' || typeof(meaning) FROM tlex")),
            QStringList{QStringLiteral("text text")});
  // Compares the stored bytes themselves: 烏 is not in the Thai code page and must be there as its
  // UTF-8 bytes.
  EXPECT_EQ(QueryColumn(file, QStringLiteral("SELECT hex(meaning) FROM tlex WHERE rowid = 1")),
            QStringList{QString::fromLatin1(QByteArray("crow\r\n[kaa] 烏").toHex().toUpper())});
}

// From several sources a headword's meanings come in the order of the sources, each headed by its
// source's name; a glossary sorts only when asked to.
TEST_F(LexovaBuildTest, SeveralSourcesMakeOneDictionary) {
  const std::string thai = dir_.WriteFile("thai.tsv", "ไก่\tchicken\nกา\tcrow\n");
  // --from reads a file of any name as CSV.
  const std::string more = dir_.WriteFile("more.txt", "word,meaning\nกา,\"kettle\"\nขา,leg\n");
  const std::string thai_csv = dir_.WriteFile("thai.csv", "word,meaning\nไก่,chicken\nกา,crow\n");
  // The one --from applies to both inputs, including the one whose name ends in .txt.
  const ProgramRun run = RunLexovaBuild({QStringLiteral("--from"), QStringLiteral("csv"), QString::fromStdString(thai_csv),
                                         QString::fromStdString(more), QString::fromStdString(folder_)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("กา\r\nไก่\r\nขา\r\n"));
  // The headings are the file names without their extension. With more than one source they are
  // written even for a word that only one source has, such as ไก่.
  EXPECT_EQ(QueryColumn(folder_ + "/lexova.dtb", QStringLiteral("SELECT meaning FROM tlex ORDER BY rowid")),
            (QStringList{QStringLiteral("[thai]\r\ncrow\r\n\r\n[more]\r\nkettle"), QStringLiteral("[thai]\r\nchicken"),
                         QStringLiteral("[more]\r\nleg")}));

  // Glossaries alone keep the order of their lines, unless --sort.
  const std::string other = dir_.WriteFile("other.tsv", "ขา\tleg\nกา\tkettle\n");
  ASSERT_EQ(RunLexovaBuild({QString::fromStdString(thai), QString::fromStdString(other), QString::fromStdString(folder_)}).exit_code, 0);
  // กา stands in both glossaries and keeps the place of its first line, so the second glossary
  // adds only ขา at the end.
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("ไก่\r\nกา\r\nขา\r\n"));
  // The option stands after the inputs here, and the result is the order that the CSV files gave
  // above.
  ASSERT_EQ(RunLexovaBuild({QString::fromStdString(thai), QString::fromStdString(other), QStringLiteral("--sort"),
                            QString::fromStdString(folder_)}).exit_code, 0);
  EXPECT_EQ(ReadBytes(folder_ + "/allindex.idx"), ThaiFromUtf8("กา\r\nไก่\r\nขา\r\n"));
}

// --install writes where the program's own data lives for this user, making the folders.
TEST_F(LexovaBuildTest, InstallWritesIntoTheUsersDataFolder) {
  const std::string home = dir_.Path("home");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home));
  // An empty or a relative XDG_DATA_HOME counts as not set, as the XDG rules demand, so the first
  // two runs both write below HOME. Only the absolute path is used as given.
  for (const QString& data_home : {QString(), QStringLiteral("relative/ignored"), QString::fromStdString(dir_.Path("data"))}) {
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
    // The same choice, made again in the test: a value that begins with "/" is taken, anything
    // else falls back to .local/share.
    const std::string expected = (data_home.startsWith(u'/') ? data_home.toStdString() : home + "/.local/share") + "/sarovin/dictionary";
    const ProgramRun run = RunLexovaBuild({QStringLiteral("--install"), QString::fromStdString(input_)}, environment);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("written to " + expected + "/allindex.idx"), std::string::npos) << run.out;
    EXPECT_EQ(ReadBytes(expected + "/allindex.idx"), ThaiFromUtf8("ข้าว\r\nกา\r\nกรม\r\nit's\r\n"));
  }
}

// A glossary's meaning as the dictionary holds it.
QString Unescaped(const QString& meaning) {
  QString text;
  for (qsizetype i = 0; i < meaning.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (meaning[i] != u'\\' || i + 1 == meaning.size()) {
      text += meaning[i];
    } else {
      // Stepping over the escaped character here keeps it from being read again: in \\n the first
      // two characters give one backslash, and the n after them is plain text.
      text += meaning[++i] == u'n' ? QStringLiteral("\r\n") : QString(meaning[i]);
    }
  }
  return text;
}

TEST(SampleDictionary, BuildsAFullIndexWithTheDefaultHeadword) {
  const FixtureDir dir;
  const ProgramRun run = Build(SAMPLE_GLOSSARY, dir.path());
  ASSERT_EQ(run.exit_code, 0) << run.err;

  const std::string index = ReadBytes(dir.Path("allindex.idx"));
  size_t lines = 0;
  // Steps over both bytes of each CR LF, so every line end is counted once.
  for (size_t at = index.find("\r\n"); at != std::string::npos; at = index.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(HeadwordSlotCount));
  EXPECT_TRUE(index.ends_with("\r\n"));

  HeadwordTable headwords;
  LoadHeadwordIndex(dir.Path("allindex.idx"), headwords);
  // Holds views, not copies, so the text behind the slots must outlive the set.
  std::set<std::string_view> distinct;
  for (int k = 1; k <= HeadwordSlotCount; ++k) {
    EXPECT_FALSE(headwords.Slot(k).empty()) << "slot " << k;
    distinct.insert(headwords.Slot(k));
  }
  // As many different words as slots: the sample fills the index and no headword comes twice.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(HeadwordSlotCount));
  EXPECT_TRUE(distinct.contains(ThaiFromUtf8("กกุธานที")));
  // Lists tables and indexes alike, so this also shows that tlex_first is not made for a glossary
  // of this size.
  EXPECT_EQ(QueryColumn(dir.Path("lexova.dtb"), QStringLiteral("SELECT name FROM sqlite_master ORDER BY name")),
            (QStringList{QStringLiteral("tlex"), QStringLiteral("tlex_keltext")}));

  // The files the builder has always made from it: the lines' headwords in their order, each row
  // the line's meaning with CR LF for "\n".
  std::string expected_index;
  QStringList expected_meanings;
  // Splits the sample by itself instead of calling the glossary reader, so a mistake in that
  // reader cannot appear on both sides of the comparison. The text after the last line feed comes
  // out as an empty line and is skipped.
  for (const QString& line : QString::fromStdString(ReadBytes(SAMPLE_GLOSSARY)).split(u'\n')) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    expected_index += ToThai(line.section(u'\t', 0, 0)) + "\r\n";
    expected_meanings << Unescaped(line.section(u'\t', 1));
  }
  EXPECT_EQ(index, expected_index);
  // Equal lists also mean one row for each line: nothing was joined, left out or sorted.
  EXPECT_EQ(QueryColumn(dir.Path("lexova.dtb"), QStringLiteral("SELECT meaning FROM tlex ORDER BY rowid")), expected_meanings);

  DictionaryStore store(QString::fromStdString(dir.Path("lexova.dtb")));
  // HasRecord() is asserted before the meaning is read, so a word that was not found is told apart
  // from a wrong meaning.
  store.LookUpExact(ThaiFromUtf8("กกุธานที"));
  ASSERT_TRUE(store.HasRecord());
  EXPECT_TRUE(store.Meaning().contains(QStringLiteral("Mahaparinibbana Sutta")));
}

}  // namespace
}  // namespace sarovin
