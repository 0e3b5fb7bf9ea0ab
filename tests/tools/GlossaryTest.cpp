/*
 * Checks how glossary text, with a headword, a TAB and a meaning on each line, becomes entries or
 * line errors. Most tests hand a whole text to ReadGlossary and compare either the entries,
 * flattened to pairs by Utf8Entries, or the errors with their line numbers. One test drives
 * GlossaryReader line by line, where the reader carries the line count and the errors from call to
 * call. The mixed inputs also pin that ReadGlossary returns no entries once a line is bad, even if
 * other lines are good.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"
#include "tools/Glossary.h"

namespace sarovin::tools {
namespace {

using Utf8Entry = std::pair<std::string, std::string>;

// Flattens each entry to its single headword and its meaning, so that one comparison covers
// number, order and text. The place of an entry is not compared here.
std::vector<Utf8Entry> Utf8Entries(const Glossary& glossary) {
  std::vector<Utf8Entry> entries;
  for (const SourceEntry& entry : glossary.entries) {
    EXPECT_EQ(entry.words.size(), 1u);
    entries.emplace_back(entry.words.front(), entry.meaning);
  }
  return entries;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

TEST(ReadGlossary, ReadsEntriesInInputOrderSkippingCommentsAndBlankLines) {
  // The byte order mark stands before the "#", so the first line counts as a comment only once the
  // mark is taken off. The last line has no line end and must still be read.
  const Glossary glossary = ReadGlossary(
      "\xEF\xBB\xBF# made by hand\n"
      "ข้าว\trice\n"
      "\n"
      " \t \n"
      "กา\tcrow\r\n"
      "\r\n"
      "# กก\tnot an entry\n"
      "ค่ะ\t\n"
      "A b\tkept as written");
  EXPECT_TRUE(glossary.errors.empty());
  EXPECT_EQ(Utf8Entries(glossary),
            (std::vector<Utf8Entry>{{"ข้าว", "rice"}, {"กา", "crow"}, {"ค่ะ", ""}, {"A b", "kept as written"}}));
}

TEST(ReadGlossary, TurnsEscapesInTheMeaningIntoLineBreaksAndBackslashes) {
  // The left side is what stands in the file after C++ has taken its own escapes: "a\\nb" is the
  // four characters a, backslash, n, b.
  const std::vector<Utf8Entry> cases = {
      {"a\\nb", "a\nb"},
      {"\\n\\nก", "\n\nก"},
      {"C:\\\\ไทย", "C:\\ไทย"},
      {"\\\\n", "\\n"},  // an escaped backslash before n is no line break
      {"\\\\\\n", "\\\n"},
      {"€ … “ไทย” – —", "€ … “ไทย” – —"},
      {"ช้าง châang [tɕʰáːŋ] 象 😀", "ช้าง châang [tɕʰáːŋ] 象 😀"},  // a meaning holds any Unicode
  };
  for (const auto& [written, meaning] : cases) {
    const Glossary glossary = ReadGlossary("ก\t" + written + "\n");
    EXPECT_TRUE(glossary.errors.empty()) << written;
    EXPECT_EQ(Utf8Entries(glossary), (std::vector<Utf8Entry>{{"ก", meaning}})) << written;
  }
}

struct BadCase {
  const char* name;
  std::string input;
  int line;
  std::string message;
};

TEST(ReadGlossary, NamesTheLineAndTheProblemOfABadLine) {
  const std::string escape = "the meaning has a backslash that is not part of \\n or \\\\ (write \\\\ for a backslash)";
  // Comments and blank lines count, so the line without a TAB is number 4. A CR belongs to the
  // line end only right before the LF. The bytes ED A0 80 would be U+D800, which UTF-8 does not
  // allow.
  const std::vector<BadCase> cases = {
      {"no TAB", "# words\nก\tx\n\nข\n", 4, "the line has no TAB between the headword and the meaning"},
      {"second TAB", "ก\tx\ty\n", 1, "the meaning has the control character U+0009"},
      {"CR inside meaning", "ก\tx\ry\n", 1, "the meaning has the control character U+000D"},
      {"unknown escape", "ก\ta\\tb\n", 1, escape},
      {"backslash at the end", "ก\tab\\\n", 1, escape},
      {"not UTF-8", "ก\tx\nข\t\xFF\n", 2, "the line is not valid UTF-8"},
      {"UTF-8 of a surrogate", "ก\t\xED\xA0\x80\n", 1, "the line is not valid UTF-8"},
  };
  for (const BadCase& c : cases) {
    const Glossary glossary = ReadGlossary(c.input);
    // Asserted, because the next lines index errors[0].
    ASSERT_EQ(glossary.errors.size(), 1u) << c.name;
    EXPECT_EQ(glossary.errors[0].line, c.line) << c.name;
    EXPECT_EQ(glossary.errors[0].message, c.message) << c.name;
    EXPECT_TRUE(glossary.entries.empty()) << c.name;
  }
}

TEST(ReadGlossary, ReportsEveryBadLineInLineOrder) {
  const Glossary glossary = ReadGlossary("ก\tgood\nno tab either\nข\tgood\nno tab\n");
  ASSERT_EQ(glossary.errors.size(), 2u);
  EXPECT_EQ(glossary.errors[0].line, 2);
  EXPECT_EQ(glossary.errors[1].line, 4);
  EXPECT_TRUE(glossary.entries.empty());
}

// Whether a headword fits the index is decided after the reader, as for every source.
TEST(ReadGlossary, HandsOnEveryHeadwordAsWritten) {
  // One character too long for the index, yet the reader must pass it on without an error.
  const std::string long_word = Repeat("ก", MaxHeadwordLength + 1);
  const Glossary glossary = ReadGlossary("\tempty\n日本\tJapan\n" + long_word + "\tlong\n");
  EXPECT_TRUE(glossary.errors.empty());
  EXPECT_EQ(Utf8Entries(glossary), (std::vector<Utf8Entry>{{"", "empty"}, {"日本", "Japan"}, {long_word, "long"}}));
}

// Line by line, as lexova-build reads a file: each line with its line end, numbered from the first.
TEST(GlossaryReader, ReadsOneLineAtATimeAndKeepsOnlyTheErrors) {
  GlossaryReader reader("words.tsv");
  const std::optional<SourceEntry> first = reader.ReadLine("\xEF\xBB\xBFกา\tcrow\r\n");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->words, std::vector<std::string>{"กา"});
  EXPECT_EQ(first->place, "words.tsv:1");
  // A comment and a bad line both return nothing; only Errors() tells them apart.
  EXPECT_FALSE(reader.ReadLine("# comment\n"));
  EXPECT_FALSE(reader.ReadLine("no tab\n"));
  const std::optional<SourceEntry> last = reader.ReadLine("ข\tlast line without a line end");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->meaning, "last line without a line end");
  EXPECT_EQ(last->place, "words.tsv:4");
  ASSERT_EQ(reader.Errors().size(), 1u);
  EXPECT_EQ(reader.Errors()[0].line, 3);
}

TEST(FormatGlossaryError, NamesTheFileAndTheLine) {
  EXPECT_EQ(FormatGlossaryError("words.tsv", {3, "the headword is empty"}), "words.tsv:3: the headword is empty");
}

}  // namespace
}  // namespace sarovin::tools
