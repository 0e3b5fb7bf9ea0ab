/*
 * Checks the glossary generator, its TSV writer and the make-test-glossary command. The tests work
 * on the word lists installed on the machine, read once and shared, and take the number of Thai
 * words there as the border where compounds begin. Files go into a folder of each test's own and
 * are compared byte for byte or read back through the glossary reader. The tests of missing or
 * empty lists build a small root folder and read from that instead.
 */
#include "tools/test-glossary/TestGlossary.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "data/HeadwordIndex.h"
#include "tests/support/FixtureDir.h"

namespace sarovin::test_glossary {
namespace {

// Read at the first call, not at program start, so a missing list fails the test that asks for it.
// The Thai list must be in byte order, because the tests search it with binary_search.
const WordLists& SystemWords() {
  static const WordLists words = ReadWordLists();
  return words;
}

bool HasControlOrSpace(const QString& text) {
  // A plain space counts as printable, so it needs the second check.
  return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isPrint() || c.isSpace(); });
}

// What a glossary line must hold: code page 874 text with no control character but CR LF in a meaning.
void ExpectValidEntry(const tools::GlossaryEntry& entry) {
  const QString headword = ToUnicode(entry.headword);
  // The headword is in code page 874, one byte a character, so its size is its length in
  // characters.
  EXPECT_TRUE(!entry.headword.empty() && entry.headword.size() <= size_t{MaxHeadwordLength}) << Utf8FromThai(entry.headword);
  EXPECT_FALSE(FirstCharOutsideThaiCodePage(headword) || HasControlOrSpace(headword)) << Utf8FromThai(entry.headword);
  QString meaning = QString::fromStdString(entry.meaning);
  // Counted after the conversion from UTF-8: a Thai letter is one here, though it takes three
  // bytes in the entry.
  EXPECT_TRUE(meaning.size() >= 30 && meaning.size() <= 300) << entry.meaning;
  EXPECT_FALSE(FirstCharOutsideThaiCodePage(meaning)) << entry.meaning;
  // Once the CR LF pairs are replaced, a CR or LF still found stood alone: "a\r\nb" passes, "a\nb"
  // fails. The replacement changes the meaning itself, so this check comes last.
  EXPECT_FALSE(meaning.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).contains(u'\r') || meaning.contains(u'\n')) << entry.meaning;
}

std::vector<ThaiText> HeadwordsOf(const std::vector<tools::GlossaryEntry>& entries) {
  std::vector<ThaiText> headwords;
  for (const tools::GlossaryEntry& entry : entries) headwords.push_back(entry.headword);
  return headwords;
}

void ExpectSameEntries(const std::vector<tools::GlossaryEntry>& actual, const std::vector<tools::GlossaryEntry>& expected) {
  // Equal sizes are required first, as the loop indexes both lists by the length of one. A failed
  // assertion ends only this helper; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].headword, expected[i].headword) << "entry " << i;
    ASSERT_EQ(actual[i].meaning, expected[i].meaning) << "entry " << i;
  }
}

std::string ReadFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll().toStdString();
}

TEST(TestGlossary, TheSystemListsGiveTensOfThousandsOfRealWords) {
  // hunspell-th alone has about 50 000 words, libthai's dictionary about 25 000.
  EXPECT_GT(SystemWords().thai.size(), 50'000u);
  EXPECT_GT(SystemWords().english.size(), 30'000u);
  EXPECT_TRUE(std::binary_search(SystemWords().thai.begin(), SystemWords().thai.end(), ThaiFromUtf8("กฎหมาย")));
}

TEST(TestGlossary, EveryCountGivesThatManyDistinctValidHeadwordsInThaiOrder) {
  const size_t real_words = SystemWords().thai.size();
  const QCollator thai{QLocale(QLocale::Thai, QLocale::Thailand)};
  // The counts close in on the border: real_words is the last that needs no compound, real_words +
  // 1 the first that needs one.
  for (const size_t count : {size_t{1}, size_t{2}, size_t{4359}, real_words, real_words + 1, size_t{200'000}}) {
    SCOPED_TRACE(count);
    const std::vector<tools::GlossaryEntry> entries = GenerateGlossary(count, 1);
    ASSERT_EQ(entries.size(), count);
    std::vector<ThaiText> headwords = HeadwordsOf(entries);
    for (size_t i = 0; i + 1 < count; ++i) {
      // Equal is allowed, since the collator may rank two different headwords the same;
      // distinctness is checked by bytes further down.
      ASSERT_LE(thai.compare(ToUnicode(headwords[i]), ToUnicode(headwords[i + 1])), 0)
          << Utf8FromThai(headwords[i]) << " before " << Utf8FromThai(headwords[i + 1]);
    }
    for (const tools::GlossaryEntry& entry : entries) ExpectValidEntry(entry);
    // This destroys the Thai order, so it must follow the order check. Equal headwords now stand
    // side by side, where adjacent_find sees them.
    std::sort(headwords.begin(), headwords.end());
    EXPECT_EQ(std::adjacent_find(headwords.begin(), headwords.end()), headwords.end()) << "a headword twice";
    // The real words come first: all of them once the count needs compounds.
    const size_t real = static_cast<size_t>(std::count_if(headwords.begin(), headwords.end(), [](const ThaiText& headword) {
      return std::binary_search(SystemWords().thai.begin(), SystemWords().thai.end(), headword);
    }));
    // With real_words + 1 entries exactly one may be absent from the list, so a compound that
    // happens to equal a real word fails here too.
    EXPECT_EQ(real, std::min(count, real_words));
  }
}

TEST(TestGlossary, MeaningsHaveSecondSensesAndThaiExamples) {
  const std::vector<tools::GlossaryEntry> entries = GenerateGlossary(2000, 1);
  const std::string example = "ตัวอย่าง: ";  // the meanings are UTF-8
  const auto with = [&](std::string_view part) {
    // Counts entries, not occurrences: a meaning that holds the part twice counts once.
    return std::count_if(entries.begin(), entries.end(), [&](const tools::GlossaryEntry& entry) { return entry.meaning.find(part) != entry.meaning.npos; });
  };
  EXPECT_GT(with("\r\n2. "), 300);
  EXPECT_GT(with(example), 300);
  // At least 501 of the 2000 meanings must stay on a single line.
  EXPECT_LT(with("\r\n"), 1500);
}

// Real words and compounds both.
size_t SomeCompoundsCount() { return SystemWords().thai.size() + 3000; }

TEST(TestGlossary, TheSameSeedMakesTheSameGlossaryAndAnotherSeedAnother) {
  const std::vector<tools::GlossaryEntry> first = GenerateGlossary(SomeCompoundsCount(), 7);
  ExpectSameEntries(GenerateGlossary(SomeCompoundsCount(), 7), first);
  // The 3000 entries beyond the real words are compounds. As the real words are the same for every
  // seed, a difference in the headwords has to come from the compounds.
  EXPECT_NE(HeadwordsOf(GenerateGlossary(SomeCompoundsCount(), 8)), HeadwordsOf(first));
}

TEST(TestGlossary, ByteOrderHoldsTheSameEntriesInByteOrder) {
  const std::vector<tools::GlossaryEntry> thai = GenerateGlossary(SomeCompoundsCount(), 3);
  const std::vector<tools::GlossaryEntry> bytes = GenerateGlossary(SomeCompoundsCount(), 3, HeadwordOrder::Bytes);
  EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end(), [](const auto& a, const auto& b) { return a.headword < b.headword; }));
  std::vector<tools::GlossaryEntry> resorted = thai;
  // No two headwords are equal, so the sort has just one possible result and need not be stable.
  std::sort(resorted.begin(), resorted.end(), [](const auto& a, const auto& b) { return a.headword < b.headword; });
  ExpectSameEntries(bytes, resorted);
}

TEST(TestGlossary, TheTsvReadsBackAsTheSameEntries) {
  // Within the index's present room, which the glossary reader checks.
  const std::vector<tools::GlossaryEntry> entries = GenerateGlossary(size_t{HeadwordSlotCount}, 11);
  const fixture::FixtureDir dir;
  WriteGlossaryTsv(entries, QString::fromStdString(dir.Path("glossary.tsv")));
  const tools::Glossary glossary = tools::ReadGlossary(ReadFile(dir.Path("glossary.tsv")));
  // The message is built only when the check fails, so front() is not called on an empty list.
  ASSERT_TRUE(glossary.errors.empty()) << tools::FormatGlossaryError("glossary.tsv", glossary.errors.front());
  std::vector<tools::GlossaryEntry> read;
  for (const tools::SourceEntry& entry : glossary.entries) {
    QString meaning = QString::fromStdString(entry.meaning);
    // The reader gives line ends as LF, while the generator makes CR LF; they are turned back
    // before the comparison.
    read.push_back({ThaiFromUtf8(entry.words.front()), meaning.replace(u'\n', QStringLiteral("\r\n")).toStdString()});
  }
  ExpectSameEntries(read, entries);
}

TEST(TestGlossary, AMeaningWithABackslashIsWrittenEscaped) {
  const std::vector<tools::GlossaryEntry> entries = {{ThaiFromUtf8("กา"), "a\\b\r\nc"}};
  const fixture::FixtureDir dir;
  WriteGlossaryTsv(entries, QString::fromStdString(dir.Path("glossary.tsv")));
  // In the file the backslash is doubled and CR LF becomes a backslash and the letter n, so the
  // entry stays on one line: headword, tab, meaning, LF.
  EXPECT_EQ(ReadFile(dir.Path("glossary.tsv")), "กา\ta\\\\b\\nc\n");
}

TEST(TestGlossary, WordsTooFewForTheCountEndWithAMessage) {
  const WordLists two_words{{ThaiFromUtf8("ก"), ThaiFromUtf8("ข")}, {"word"}};
  // Two words make 2 + 4 pairs + 8 triples.
  EXPECT_EQ(GenerateGlossary(two_words, 14, 1).size(), 14u);
  // 15 is one more than the words can make, and must end in an exception, not in repeated
  // headwords or an endless search.
  EXPECT_THROW(GenerateGlossary(two_words, 15, 1), std::runtime_error);
}

TEST(TestGlossary, AMissingWordListNamesItsPackage) {
  const fixture::FixtureDir root;
  const auto copy = [&](const char* path) {
    // QFile::copy does not make folders, so the path is made first.
    QDir().mkpath(QFileInfo(QString::fromStdString(root.Path(path))).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/") + path, QString::fromStdString(root.Path(path)))) << path;
  };
  const struct {
    const char* present;  // the list copied in before the read
    const char* package;  // the package the failure names
  } cases[] = {
      {nullptr, "hunspell-th"},
      {"usr/share/hunspell/th_TH.dic", "libthai-data"},
      {"usr/share/libthai/thbrk.tri", "wamerican"},
  };
  // The lists pile up in the same root: the first pass has none, the second has hunspell's and
  // must fail at libthai's, the third has both and must fail at the English one. The cases
  // therefore follow the order in which the lists are missed.
  for (const auto& c : cases) {
    if (c.present) copy(c.present);
    try {
      ReadWordLists(QString::fromStdString(root.path()));
      ADD_FAILURE() << "no failure without " << c.package << "'s list";
    } catch (const std::runtime_error& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.package), std::string::npos) << failure.what();
    }
  }
  // With the last list in place the read succeeds, and the copies must give the same Thai words as
  // the system's own.
  copy("usr/share/dict/american-english");
  EXPECT_EQ(ReadWordLists(QString::fromStdString(root.path())).thai, SystemWords().thai);
}

TEST(TestGlossary, AWordListWithoutWordsNamesItsPackage) {
  const fixture::FixtureDir root;
  QDir().mkpath(QString::fromStdString(root.Path("usr/share/hunspell")));
  // A hunspell .dic begins with its number of words, so this is a well-formed list of none. The
  // file exists, so the failure must come from its content.
  root.WriteFile("usr/share/hunspell/th_TH.dic", "0\n");
  EXPECT_THROW(
      try { ReadWordLists(QString::fromStdString(root.path())); } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("gives no Thai word (install Debian's package hunspell-th)"), std::string::npos)
            << failure.what();
        // Thrown on so that EXPECT_THROW sees it; one read thus checks both the type and the text
        // of the failure.
        throw;
      },
      std::runtime_error);
}

struct CommandRun {
  int exit_code;
  std::string error;
};

CommandRun RunCommand(const QStringList& arguments) {
  QProcess command;
  // MAKE_TEST_GLOSSARY must be defined by the build as a string literal, since QStringLiteral
  // takes nothing else.
  command.start(QStringLiteral(MAKE_TEST_GLOSSARY), arguments);
  // A time-out after 30 seconds fails the test, but the exit code and error text are still
  // returned.
  EXPECT_TRUE(command.waitForFinished(30'000));
  return {command.exitCode(), command.readAllStandardError().toStdString()};
}

TEST(MakeTestGlossary, WritesWhatTheLibraryWrites) {
  const fixture::FixtureDir dir;
  const CommandRun run = RunCommand({"3000", QString::fromStdString(dir.Path("made.tsv")), "--seed", "5"});
  // Checked before the files are compared, so that a failed run shows its own error text.
  ASSERT_EQ(run.exit_code, 0) << run.error;
  WriteGlossaryTsv(GenerateGlossary(3000, 5), QString::fromStdString(dir.Path("expected.tsv")));
  EXPECT_EQ(ReadFile(dir.Path("made.tsv")), ReadFile(dir.Path("expected.tsv")));
}

TEST(MakeTestGlossary, BadArgumentsShowTheUsageAndAnUnwritableFileTheReason) {
  const fixture::FixtureDir dir;
  const QString file = QString::fromStdString(dir.Path("g.tsv"));
  // A count must be a whole number above 0 with nothing after it, and the seed needs a number too.
  for (const QStringList& arguments : std::vector<QStringList>{
           {}, {"10"}, {"0", file}, {"1x", file}, {"-5", file}, {"10", file, "--seed"}, {"10", file, "--seed", "x"},
           {"10", file, "--other"}, {"10", file, "extra"}}) {
    const CommandRun run = RunCommand(arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments.join(' ').toStdString();
    EXPECT_NE(run.error.find("usage: make-test-glossary COUNT OUTPUT.tsv"), std::string::npos);
  }
  // Most of the runs above named this file, so its absence shows that the arguments are checked
  // before output begins.
  EXPECT_FALSE(QFile::exists(file));
  const CommandRun run = RunCommand({"10", QString::fromStdString(dir.Path("no-folder/g.tsv"))});
  // Exit code 2 stands for wrong usage, 1 for a failure with correct arguments, here a folder that
  // does not exist.
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.error.find("no-folder/g.tsv"), std::string::npos) << run.error;
}

}  // namespace
}  // namespace sarovin::test_glossary
