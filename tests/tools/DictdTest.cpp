/*
 * Builds small dictd dictionaries in memory, writes them out as an index with its text file beside
 * it, and reads them back through ReadDictd. The good cases check the words, meanings, places and
 * dictionary name that come out, with the text plain and compressed. The failing cases each damage
 * a fresh copy of the same dictionary and look for a SourceFailure that names the index and the
 * line at fault. The line numbers expected depend on the order and number of the shared entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FixtureDir.h"
#include "tests/support/SourceFiles.h"
#include "tools/sources/Dictd.h"

namespace sarovin::tools {
namespace {

using fixture::DictdFiles;
using fixture::DictdNumber;
using fixture::FixtureDir;

using Entries = std::vector<std::pair<std::string, std::string>>;

const Entries kEntries = {
    {"00-database-info", "00-database-info\n  Made for the test.\n"},
    {"00-database-short", "00-database-short\n     Thai–English\n     test dictionary\n"},
    {"00-database-utf8", ""},
    {"ข้าว", "ข้าว\n   rice\n   a meal\n\n"},
    {"น้ำ", "น้ำ\n\twater \t\n"},
    {"กา", "crow, with no headword line"},
};

struct Read {
  SourceInfo info;
  std::vector<SourceEntry> entries;
};

Read ReadFiles(const DictdFiles& files, bool compressed) {
  const FixtureDir dir;
  // The text file must be there before the index is read, since ReadDictd is given only the index
  // and looks for the text beside it under the same name. Chunks of 20 bytes are shorter than most
  // of the texts, so reading one has to join several chunks.
  dir.WriteFile(compressed ? "thai.dict.dz" : "thai.dict",
                compressed ? fixture::Dictzipped(files.dict, 20) : files.dict);
  Read read;
  read.info = ReadDictd(dir.WriteFile("thai.index", files.index),
                        [&](SourceEntry&& entry) { read.entries.push_back(std::move(entry)); });
  return read;
}

TEST(ReadDictd, HandsOnTheWordsAsStoredAndTakesTheNameFromTheDatabaseEntries) {
  for (const bool compressed : {false, true}) {
    const Read read = ReadFiles(fixture::MakeDictd(kEntries), compressed);
    // The name is the text of 00-database-short without its headword line, its two indented lines
    // joined by one space.
    EXPECT_EQ(read.info.name, "Thai–English test dictionary");
    // Six index lines, less the three database entries, which are not handed on as words.
    EXPECT_EQ(read.info.entries, 3u);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0].words, std::vector<std::string>{"ข้าว"});
    EXPECT_EQ(read.entries[0].meaning, "ข้าว\n   rice\n   a meal");
    // Blanks and line ends are taken off the end of a text only: the TAB before "water" stays, the
    // space and TAB after it go.
    EXPECT_EQ(read.entries[1].meaning, "น้ำ\n\twater");
    EXPECT_EQ(read.entries[2].meaning, "crow, with no headword line");
    EXPECT_EQ(read.entries[2].place, "thai.index: line 6");
  }
}

TEST(ReadDictd, ReadsTheOlderDatabaseNamesTheOriginalWordAndCrLfLines) {
  DictdFiles files =
      fixture::MakeDictd({{"00databaseshort", "00-database-short\n  Old style\n"}, {"rice", "rice\n  ข้าว"}});
  // dictfmt's fourth field, the word as written before folding it, and a CR LF line end.
  files.index.replace(files.index.find("\n", files.index.find("rice")), 1, "\tRice\r\n");
  const Read read = ReadFiles(files, false);
  EXPECT_EQ(read.info.name, "Old style");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].words, std::vector<std::string>{"Rice"});
}

// The change is made to the files in memory before they are written. The message is a part of the
// failure's text, not the whole.
struct HostileCase {
  std::string name;
  std::function<void(DictdFiles&)> change;
  std::string message;
};

TEST(ReadDictd, HostileFilesFailNamingTheFileAndTheLine) {
  // The text is captured by value because the strings passed in are temporaries, gone before the
  // case runs.
  const auto line = [](const std::string& text) { return [text](DictdFiles& f) { f.index += text; }; };
  // Twelve digits of 6 bits each make 72 bits, more than a 64-bit number holds. The word with a
  // NUL is built with its length, 10, because a plain literal would end at the NUL.
  const HostileCase cases[] = {
      {"two fields", line("word\tA\n"), "thai.index: line 7: not \"word TAB offset TAB length\""},
      {"five fields", line("word\tA\tB\tC\tD\n"), "thai.index: line 7: not \"word TAB offset TAB length\""},
      {"blank line", line("\n"), "thai.index: line 7: not"},
      {"offset not base 64", line("word\tA-\tB\n"), "thai.index: line 7: the offset 'A-' is no base 64 number"},
      {"length empty", line("word\tA\t\n"), "thai.index: line 7: the length '' is no base 64 number"},
      {"number past 2^64", line("word\tA\t" + std::string(12, '/') + "\n"),
       "the length '////////////' is no base 64 number"},
      {"empty word", line("\tA\tB\n"), "thai.index: line 7: an empty word"},
      {"NUL inside a word", line(std::string("wo\0rd\tA\tB\n", 10)), "thai.index: line 7: a NUL byte inside the word"},
      {"word not UTF-8", line("w\xe0rd\tA\tB\n"), "thai.index: line 7: the word is not UTF-8"},
      {"offset past the end", line("word\t" + DictdNumber(100'000) + "\tB\n"),
       "thai.index: line 7: offset past the end of thai.dict"},
      {"length past the end", line("word\tA\t" + DictdNumber(100'000) + "\n"),
       "thai.index: line 7: its text runs past the end of thai.dict"},
      {"truncated .dict", [](DictdFiles& f) { f.dict.resize(f.dict.size() - 1); },
       "thai.index: line 6: its text runs past the end of thai.dict"},
      {"text past the bound",
       [](DictdFiles& f) {
         // The file is made larger than the text asked for, so that the length of 16 MiB + 1 meets
         // the bound on an entry and not the check against the file's end.
         f.dict.resize(17 * 1024 * 1024, 'x');
         f.index += "word\tA\t" + DictdNumber(16 * 1024 * 1024 + 1) + "\n";
       },
       "thai.index: line 7: a text of 16777217 bytes, more than the 16777216 an entry may hold"},
      {"text not UTF-8", [](DictdFiles& f) { f.dict.back() = '\xe0'; }, "thai.index: line 6: the meaning is not UTF-8"},
      {"NUL in a text", [](DictdFiles& f) { f.dict[f.dict.size() - 3] = '\0'; },
       "thai.index: line 6: a NUL byte inside the meaning"},
  };
  for (const HostileCase& c : cases) {
    // Made anew for each case, so that no damage carries over to the next.
    DictdFiles files = fixture::MakeDictd(kEntries);
    c.change(files);
    try {
      ReadFiles(files, false);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const SourceFailure& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << c.name << ": " << failure.what();
    }
  }
}

TEST(ReadDictd, NamesTheMissingTextFile) {
  const FixtureDir dir;
  try {
    // The index line is well formed, so the absent text file is the only thing left to fail on.
    ReadDictd(dir.WriteFile("thai.index", "word\tA\tB\n"), [](SourceEntry&&) {});
    ADD_FAILURE() << "no failure";
  } catch (const SourceFailure& failure) {
    EXPECT_STREQ(failure.what(), "thai.index: neither thai.dict nor thai.dict.dz beside it");
  }
}

}  // namespace
}  // namespace sarovin::tools
