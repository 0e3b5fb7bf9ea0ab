#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/HeadwordIndex.h"
#include "tools/Glossary.h"

namespace sarovin::tools {
namespace {

using Utf8Entry = std::pair<std::string, std::string>;

std::vector<Utf8Entry> Utf8Entries(const Glossary& glossary) {
  std::vector<Utf8Entry> entries;
  for (const GlossaryEntry& entry : glossary.entries) {
    entries.emplace_back(Utf8FromThai(entry.headword), Utf8FromThai(entry.meaning));
  }
  return entries;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// A glossary of numbered headwords "ก1", "ก2", ... after one comment line.
std::string NumberedGlossary(int count) {
  std::string text = "# numbered\n";
  for (int i = 1; i <= count; ++i) text += "ก" + std::to_string(i) + "\tx\n";
  return text;
}

TEST(ReadGlossary, ReadsEntriesInInputOrderSkippingCommentsAndBlankLines) {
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
  ASSERT_FALSE(glossary.entries.empty());
  EXPECT_EQ(glossary.entries[0].headword, "\xA2\xE9\xD2\xC7");  // code page 874, one byte a character
}

TEST(ReadGlossary, TurnsEscapesInTheMeaningIntoLineBreaksAndBackslashes) {
  const std::vector<Utf8Entry> cases = {
      {"a\\nb", "a\r\nb"},
      {"\\n\\nก", "\r\n\r\nก"},
      {"C:\\\\ไทย", "C:\\ไทย"},
      {"\\\\n", "\\n"},  // an escaped backslash before n is no line break
      {"\\\\\\n", "\\\r\n"},
      {"€ … “ไทย” – —", "€ … “ไทย” – —"},  // punctuation that code page 874 holds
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

const std::string kOneByteTooLong =
    "the meaning is 1048577 bytes long in code page 874; a meaning holds at most 1048576 (1 MiB)";

TEST(ReadGlossary, NamesTheLineAndTheProblemOfABadLine) {
  const std::string escape = "the meaning has a backslash that is not part of \\n or \\\\ (write \\\\ for a backslash)";
  const std::vector<BadCase> cases = {
      {"no TAB", "# words\nก\tx\n\nข\n", 4, "the line has no TAB between the headword and the meaning"},
      {"empty headword", "\tmeaning\n", 1, "the headword is empty"},
      {"emoji in headword", "ก😀\tx\n", 1, "the headword has U+1F600, which code page 874 cannot hold"},
      {"emoji in meaning", "ก\tx\nข\tsmile 😀\n", 2, "the meaning has U+1F600, which code page 874 cannot hold"},
      {"Thai word break in headword", "ไป\u200Bมา\tx\n", 1, "the headword has U+200B, which code page 874 cannot hold"},
      {"variation selector in meaning", "ก\t\u2764\uFE0F\n", 1, "the meaning has U+2764, which code page 874 cannot hold"},
      {"accent in meaning", "ก\tcafé\n", 1, "the meaning has U+00E9, which code page 874 cannot hold"},
      {"byte order mark inside", "ก\tx\n\xEF\xBB\xBFข\ty\n", 2, "the headword has U+FEFF, which code page 874 cannot hold"},
      {"41 bytes", Repeat("ก", 41) + "\tx\n", 1,
       "the headword is 41 bytes long in code page 874; the index holds at most 40"},
      {"end of data in headword", "ก\x1A\tx\n", 1, "the headword has the control character U+001A"},
      {"CR inside headword", "ก\rข\tx\n", 1, "the headword has the control character U+000D"},
      {"second TAB", "ก\tx\ty\n", 1, "the meaning has the control character U+0009"},
      {"unknown escape", "ก\ta\\tb\n", 1, escape},
      {"backslash at the end", "ก\tab\\\n", 1, escape},
      {"not UTF-8", "ก\tx\nข\t\xFF\n", 2, "the line is not valid UTF-8"},
      {"UTF-8 of a surrogate", "ก\t\xED\xA0\x80\n", 1, "the line is not valid UTF-8"},
      {"meaning over 1 MiB", "ก\tx\nข\t" + std::string(MaxMeaningLength + 1, 'x') + "\n", 2, kOneByteTooLong},
      {"line breaks count 2 bytes", "ก\t" + Repeat("\\n", MaxMeaningLength / 2) + "x\n", 1, kOneByteTooLong},
  };
  for (const BadCase& c : cases) {
    const Glossary glossary = ReadGlossary(c.input);
    ASSERT_EQ(glossary.errors.size(), 1u) << c.name;
    EXPECT_EQ(glossary.errors[0].line, c.line) << c.name;
    EXPECT_EQ(glossary.errors[0].message, c.message) << c.name;
    EXPECT_TRUE(glossary.entries.empty()) << c.name;
  }
}

TEST(ReadGlossary, ReportsEveryBadLineInLineOrder) {
  const Glossary glossary = ReadGlossary("ก\tgood\n\tno headword\nข\tgood\nno tab\n");
  ASSERT_EQ(glossary.errors.size(), 2u);
  EXPECT_EQ(glossary.errors[0].line, 2);
  EXPECT_EQ(glossary.errors[1].line, 4);
  EXPECT_TRUE(glossary.entries.empty());
}

TEST(ReadGlossary, TakesHeadwordsUpToTheRoomOfTheIndex) {
  const Glossary longest = ReadGlossary(Repeat("ก", MaxHeadwordLength) + "\tx\n");
  EXPECT_TRUE(longest.errors.empty());
  ASSERT_EQ(longest.entries.size(), 1u);
  EXPECT_EQ(longest.entries[0].headword.size(), static_cast<size_t>(MaxHeadwordLength));

  const Glossary full = ReadGlossary(NumberedGlossary(HeadwordSlotCount));
  EXPECT_TRUE(full.errors.empty());
  EXPECT_EQ(full.entries.size(), static_cast<size_t>(HeadwordSlotCount));
  EXPECT_EQ(Utf8FromThai(full.entries.back().headword), "ก4359");
}

// The limit counts bytes of code page 874, where a Thai letter is one byte (three in UTF-8).
TEST(ReadGlossary, TakesMeaningsUpTo1MiB) {
  const Glossary glossary = ReadGlossary("ก\t" + Repeat("ข", MaxMeaningLength) + "\n");
  EXPECT_TRUE(glossary.errors.empty());
  ASSERT_EQ(glossary.entries.size(), 1u);
  EXPECT_EQ(glossary.entries[0].meaning.size(), MaxMeaningLength);
}

// The index once had 4359 slots; a glossary may now have any number of entries.
TEST(ReadGlossary, TakesMoreHeadwordsThanTheOldIndexHeld) {
  const Glossary glossary = ReadGlossary(NumberedGlossary(HeadwordSlotCount + 3));
  EXPECT_TRUE(glossary.errors.empty());
  ASSERT_EQ(glossary.entries.size(), static_cast<size_t>(HeadwordSlotCount) + 3);
  EXPECT_EQ(Utf8FromThai(glossary.entries.back().headword), "ก4362");
}

// Line by line, as lexova-build reads a file: each line with its line end, numbered from the first.
TEST(GlossaryReader, ReadsOneLineAtATimeAndKeepsOnlyTheErrors) {
  GlossaryReader reader;
  EXPECT_EQ(Utf8FromThai(reader.ReadLine("\xEF\xBB\xBFกา\tcrow\r\n")->headword), "กา");
  EXPECT_FALSE(reader.ReadLine("# comment\n"));
  EXPECT_FALSE(reader.ReadLine("no tab\n"));
  EXPECT_EQ(Utf8FromThai(reader.ReadLine("ข\tlast line without a line end")->meaning), "last line without a line end");
  ASSERT_EQ(reader.Errors().size(), 1u);
  EXPECT_EQ(reader.Errors()[0].line, 3);
}

TEST(FormatGlossaryError, NamesTheFileAndTheLine) {
  EXPECT_EQ(FormatGlossaryError("words.tsv", {3, "the headword is empty"}), "words.tsv:3: the headword is empty");
}

}  // namespace
}  // namespace sarovin::tools
