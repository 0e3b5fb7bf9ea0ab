// CSV files as spreadsheets save them, read from real files.

#include "tools/sources/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FixtureDir.h"

namespace sarovin::tools {
namespace {

// What the tests compare of a SourceEntry: its single word, its meaning, and the line number that
// remains when the file's path and the colon are cut from the place. The defaulted comparison lets
// EXPECT_EQ compare whole vectors.
struct ReadEntry {
  std::string word;
  std::string meaning;
  std::string line;  // of the place
  bool operator==(const ReadEntry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadEntry. Without it a failed comparison would print the struct's raw bytes.
void PrintTo(const ReadEntry& entry, std::ostream* out) {
  *out << "{" << entry.word << " | " << entry.meaning << " | " << entry.line << "}";
}

struct GoodCase {
  const char* name;
  std::string csv;
  CsvColumns columns;
  std::vector<ReadEntry> entries;
};

// The message is compared whole, so a change of wording in the reader must be made here too.
struct BadCase {
  const char* name;
  std::string csv;
  CsvColumns columns;
  std::string message;  // after the file's path and a colon
};

class CsvTest : public ::testing::Test {
 protected:
  // The entries of the CSV, each place checked to name the file.
  std::vector<ReadEntry> Read(const std::string& csv, const CsvColumns& columns, SourceInfo* info = nullptr) {
    // Each call writes the same name, so a test that calls this in a loop replaces the file of the
    // case before, and the bad cases can build the expected path from the name alone.
    const std::string file = dir_.WriteFile("words.csv", csv);
    std::vector<ReadEntry> entries;
    const SourceInfo read = ReadCsv(file, columns, [&](SourceEntry&& entry) {
      EXPECT_EQ(entry.words.size(), 1u);
      EXPECT_TRUE(entry.place.starts_with(file + ":")) << entry.place;
      // Cutting the path and one more character turns "<path>/words.csv:2" into "2". The check
      // above only records a failure and goes on, so a place shorter than the path would make
      // substr throw.
      entries.push_back({entry.words.front(), entry.meaning, entry.place.substr(file.size() + 1)});
    });
    // Reached only when ReadCsv returns; when it throws, the caller's info stays as it was.
    if (info) *info = read;
    return entries;
  }

  fixture::FixtureDir dir_;
};

TEST_F(CsvTest, ReadsWhatSpreadsheetsWrite) {
  const std::vector<GoodCase> cases = {
      {"plain, LF", "headword,meaning\nกา,crow\nข้าว,rice\n", {}, {{"กา", "crow", "2"}, {"ข้าว", "rice", "3"}}},
      {"CR LF and a byte order mark", "\xEF\xBB\xBFword,definition\r\nกา,crow\r\nข,egg\r\n", {},
       {{"กา", "crow", "2"}, {"ข", "egg", "3"}}},
      {"quoted comma", "term,meaning\r\nกา,\"a crow, black\"\r\n", {}, {{"กา", "a crow, black", "2"}}},
      {"doubled quotes", "term,meaning\n\"ก\"\"ข\",\"say \"\"hi\"\"\"\n", {}, {{"ก\"ข", "say \"hi\"", "2"}}},
      {"line breaks inside quotes", "term,meaning\r\nก,\"one\r\ntwo\nthree\rfour\"\r\nข,next\r\n", {},
       {{"ก", "one\ntwo\nthree\nfour", "2"}, {"ข", "next", "6"}}},
      {"quoted empty and empty fields", "term,meaning\nก,\"\"\nข,\n", {}, {{"ก", "", "2"}, {"ข", "", "3"}}},
      {"no line end at the end", "term,meaning\nก,x", {}, {{"ก", "x", "2"}}},
      {"quote closing at the end", "term,meaning\nก,\"x, y\"", {}, {{"ก", "x, y", "2"}}},
      {"blank lines skipped", "\nterm,meaning\n\nก,x\r\n\r\nข,y\n", {}, {{"ก", "x", "4"}, {"ข", "y", "6"}}},
      {"a quote inside an unquoted field is kept", "term,meaning\nก,5\" long\n", {}, {{"ก", "5\" long", "2"}}},
      {"Thai column names", "คำศัพท์,ความหมาย\nกา,อีกา\n", {}, {{"กา", "อีกา", "2"}}},
      {"the columns by name, wherever they are", "id,english,thai,notes\n1,crow,กา,bird\n", {}, {{"กา", "crow", "2"}}},
      {"names without regard to case and spaces", " HeadWord , Meaning \nก,x\n", {}, {{"ก", "x", "2"}}},
      {"extra columns left alone", "word,translation,extra\nก,x,1,2,3\n", {}, {{"ก", "x", "2"}}},
      {"columns by number", "a,b\ncrow,กา\n", {"2", "1"}, {{"กา", "crow", "2"}}},
      {"columns by name", "ไทย,Gloss,word\nกา,crow,x\n", {"ไทย", "gloss"}, {{"กา", "crow", "2"}}},
      {"the meaning named, the headword found", "thai,english,note\nกา,crow,x\n", {"", "note"}, {{"กา", "x", "2"}}},
      {"any Unicode in a meaning", "word,meaning\nช้าง,\"châang [tɕʰáːŋ] 象\"\n", {}, {{"ช้าง", "châang [tɕʰáːŋ] 象", "2"}}},
      {"the header alone", "word,meaning\n", {}, {}},
  };
  for (const GoodCase& c : cases) {
    SourceInfo info;
    EXPECT_EQ(Read(c.csv, c.columns, &info), c.entries) << c.name;
    // The count returned must agree with the calls made to the callback, also when it is 0 for a
    // header alone.
    EXPECT_EQ(info.entries, c.entries.size()) << c.name;
  }
}

TEST_F(CsvTest, NamesTheFileAndTheLineOfWhatItCannotRead) {
  // The header names accepted for the headword, in the order the message lists them. A name added
  // to the reader must be added here.
  const std::string names = "(headword, word, term, thai, คำ, คำศัพท์, ศัพท์)";
  const std::vector<BadCase> cases = {
      {"unterminated quote", "word,meaning\nก,x\nข,\"open\nค,y\n", {}, "3: the quoted field that starts here has no closing quote"},
      {"text after a closing quote", "word,meaning\nก,\"a\"b\n", {},
       "2: a quoted field ends, but more text follows its closing quote (a quote inside it is written twice)"},
      {"a record without the meaning", "word,meaning\nก,x\nข\n", {}, "3: the record has 1 field(s); the headword and the meaning need 2"},
      {"no headword column named", "a,b\nก,x\n", {},
       "1: no column of the header (\"a\", \"b\") is named as the headword's " + names + "; name it with --headword-column"},
      {"no meaning column named", "thai,notes\nก,x\n", {},
       "1: no column of the header (\"thai\", \"notes\") is named as the meaning's (meaning, definition, translation, "
       "english, ความหมาย, คำแปล); name it with --meaning-column"},
      {"a column number past the header", "word,meaning\nก,x\n", {"", "5"}, "1: there is no column 5: the header has 2 (columns count from 1)"},
      {"column 0", "word,meaning\nก,x\n", {"0", ""}, "1: there is no column 0: the header has 2 (columns count from 1)"},
      {"a column name not in the header", "word,meaning\nก,x\n", {"nope", ""},
       "1: no column is named \"nope\"; the header has \"word\", \"meaning\""},
      {"one column for both", "word,meaning\nก,x\n", {"1", "Word"}, "1: the headword and the meaning are both in column 1"},
      {"not UTF-8", "word,meaning\nก,x\nข,\xFF\n", {}, "3: the record is not valid UTF-8"},
      {"a header not UTF-8", "word,\xC3\n", {}, "1: the header is not valid UTF-8"},
      {"an empty file", "", {}, "1: the file has no header naming its columns"},
      {"a byte order mark alone", "\xEF\xBB\xBF", {}, "1: the file has no header naming its columns"},
  };
  for (const BadCase& c : cases) {
    try {
      Read(c.csv, c.columns);
      // Reached only if the read did not throw; without it a case that is wrongly accepted would
      // pass unseen.
      ADD_FAILURE() << c.name << ": read without a failure";
    } catch (const SourceFailure& failure) {
      EXPECT_EQ(failure.what(), dir_.Path("words.csv") + ":" + c.message) << c.name;
    }
  }
}

TEST_F(CsvTest, AFileThatCannotBeReadIsNamed) {
  const std::string missing = dir_.Path("missing.csv");
  // The inner handler checks the text and throws again, so that EXPECT_THROW still sees the type.
  // If nothing is thrown the handler never runs, and EXPECT_THROW itself reports it.
  EXPECT_THROW(
      try { ReadCsv(missing, {}, [](SourceEntry&&) {}); } catch (const SourceFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "cannot read " + missing + ": No such file or directory");
        throw;
      },
      SourceFailure);
}

// A file is read a block at a time: a record, a quoted field and a CR LF may all run across a
// block's end.
TEST_F(CsvTest, ReadsRecordsAcrossTheEndsOfBlocks) {
  std::string csv = "word,meaning\r\n";
  std::vector<ReadEntry> expected;
  for (size_t line = 2; csv.size() < 3 * (size_t{1} << 20); ++line) {
    // The comma makes the quotes necessary: a reader that lost its quoted state at a block's end
    // would split the meaning here.
    const std::string meaning = "meaning " + std::to_string(line) + ", quoted";
    csv += "ก" + std::to_string(line) + ",\"" + meaning + "\"\r\n";
    expected.push_back({"ก" + std::to_string(line), meaning, std::to_string(line)});
  }
  EXPECT_EQ(Read(csv, {}), expected);
}

}  // namespace
}  // namespace sarovin::tools
