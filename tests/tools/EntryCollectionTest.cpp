// The rules that every source's entries meet on their way to the index: which words are left out
// and why, how a headword given again is merged, and the Thai order, by ICU's own collation.

#include "tools/EntryCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"

namespace sarovin::tools {
namespace {

using Utf8Entry = std::pair<std::string, std::string>;  // headword, meaning

// The default place is for tests that do not look at it; those that check examples or failures
// pass their own.
SourceEntry Entry(std::vector<std::string> words, std::string meaning, std::string place = "words.csv:2") {
  return {std::move(words), std::move(meaning), std::move(place)};
}

// Reads the collection back in the order it would be written, with headwords turned from code page
// 874 into UTF-8 so that they compare with the literals. Without headings the meanings stand
// alone; otherwise the source number given to Add picks the heading, so the list must reach the
// highest number used.
std::vector<Utf8Entry> Written(const EntryCollection& collection, const std::vector<std::string>& headings = {}) {
  std::vector<Utf8Entry> entries;
  collection.ForEachEntry(headings, [&](const GlossaryEntry& entry) {
    entries.emplace_back(Utf8FromThai(entry.headword), entry.meaning);
  });
  return entries;
}

std::string Repeat(const std::string& text, size_t times) {
  std::string result;
  for (size_t i = 0; i < times; ++i) result += text;
  return result;
}

const LeftOutWords& LeftOut(const EntryCollection& collection, LeftOutReason reason) {
  // The list is indexed by the reason's numeric value, so its order must follow the order of the
  // enumerators.
  return collection.LeftOut()[static_cast<size_t>(reason)];
}

TEST(EntryCollection, LeavesOutEachWordTheIndexCannotHoldAndCountsItsReason) {
  struct Case {
    std::string word;
    LeftOutReason reason;
    std::string example;
  };
  // One letter past the limit of 40. The example counts 41 bytes, those of code page 874, though
  // the word takes 123 in UTF-8.
  const std::string word_of_41 = Repeat("ก", 41);
  // Control characters are spelled out in the examples, as U+0009, because printed as they are
  // they would not be seen. Other characters are shown unchanged, even the zero-width space and
  // the byte order mark.
  const std::vector<Case> cases = {
      {"", LeftOutReason::Empty, "p:1 \"\""},
      {"日本", LeftOutReason::OutsideCodePage, "p:2 \"日本\""},
      {"ก😀", LeftOutReason::OutsideCodePage, "p:3 \"ก😀\""},
      {"ไป\u200Bมา", LeftOutReason::OutsideCodePage, "p:4 \"ไป\u200Bมา\""},  // a zero-width space
      {"café", LeftOutReason::OutsideCodePage, "p:5 \"café\""},
      {"\xEF\xBB\xBFข", LeftOutReason::OutsideCodePage, "p:6 \"\xEF\xBB\xBFข\""},
      {"ก\tข", LeftOutReason::ControlCharacter, "p:7 \"กU+0009ข\""},
      {"ก\x1A", LeftOutReason::ControlCharacter, "p:8 \"กU+001A\""},
      {word_of_41, LeftOutReason::TooLong, "p:9 \"" + word_of_41 + "\" (41 bytes)"},
  };
  for (const Case& c : cases) {
    EntryCollection collection;
    // The place is the case's position counted from 1, found by pointer, so c has to be a
    // reference into the vector. A case put in the middle renumbers the examples after it.
    collection.Add(Entry({c.word}, "meaning", "p:" + std::to_string(&c - cases.data() + 1)), 0);
    EXPECT_EQ(collection.HeadwordCount(), 0u) << c.example;
    EXPECT_EQ(collection.LeftOutCount(), 1u) << c.example;
    EXPECT_EQ(LeftOut(collection, c.reason).examples, std::vector<std::string>{c.example});
  }
}

TEST(EntryCollection, CountsEveryWordLeftOutAndKeepsTheFirstFewAsExamples) {
  EntryCollection collection;
  // Five words left out, of which only the first three are kept as examples, while the count goes
  // on to 5.
  for (int line = 1; line <= 5; ++line) collection.Add(Entry({"日本"}, "Japan", "j.csv:" + std::to_string(line)), 0);
  // An entry without any word counts as one empty word. Its example is the place alone, where a
  // word that is given but empty adds a pair of quotes.
  collection.Add(Entry({}, "no word at all", "j.csv:6"), 0);
  collection.Add(Entry({"กา"}, "crow"), 0);
  EXPECT_EQ(collection.LeftOutCount(), 6u);
  EXPECT_EQ(LeftOut(collection, LeftOutReason::OutsideCodePage).count, 5u);
  EXPECT_EQ(LeftOut(collection, LeftOutReason::OutsideCodePage).examples,
            (std::vector<std::string>{"j.csv:1 \"日本\"", "j.csv:2 \"日本\"", "j.csv:3 \"日本\""}));
  EXPECT_EQ(LeftOut(collection, LeftOutReason::Empty).examples, std::vector<std::string>{"j.csv:6"});
  EXPECT_EQ(Written(collection), (std::vector<Utf8Entry>{{"กา", "crow"}}));
}

TEST(EntryCollection, TakesEveryWordThatFitsALineOfTheIndex) {
  // 40 Thai letters: 40 bytes of code page 874, 120 of UTF-8.
  const std::vector<std::string> words = {Repeat("ก", MaxHeadwordLength), "A b", "it's", "€ ฿ ๑๒", "ไก่"};
  EntryCollection collection;
  for (const std::string& word : words) collection.Add(Entry({word}, "x"), 0);
  EXPECT_EQ(collection.LeftOutCount(), 0u);
  std::vector<Utf8Entry> expected;
  for (const std::string& word : words) expected.emplace_back(word, "x");
  // Nothing was sorted, so the words come back in the order they were added.
  EXPECT_EQ(Written(collection), expected);
}

TEST(EntryCollection, JoinsTheMeaningsOfAHeadwordInTheOrderTheyCame) {
  EntryCollection collection;
  collection.Add(Entry({"กา"}, "crow\na black bird"), 0);
  collection.Add(Entry({"ข้าว"}, "rice"), 0);
  collection.Add(Entry({"กา"}, ""), 0);  // adds no blank line
  collection.Add(Entry({"กา"}, "kettle"), 0);
  // Counts each time a known headword is given again, also when the meaning is empty and adds no
  // text: the third and fourth entries here.
  EXPECT_EQ(collection.MergedCount(), 2u);
  // The meaning box's line end is CR LF.
  EXPECT_EQ(Written(collection),
            (std::vector<Utf8Entry>{{"กา", "crow\r\na black bird\r\n\r\nkettle"}, {"ข้าว", "rice"}}));
}

TEST(EntryCollection, HeadsEachMeaningWithItsSourceWhenAskedTo) {
  EntryCollection collection;
  collection.Add(Entry({"กา"}, "crow"), 0);
  // The last argument is the source's number, which picks "my words" from the headings below. ไก่
  // has one source only and still gets its heading.
  collection.Add(Entry({"กา"}, "กาน้ำ"), 1);
  collection.Add(Entry({"ไก่"}, "ไก่ [kàj]"), 1);
  EXPECT_EQ(Written(collection, {"lexitron", "my words"}),
            (std::vector<Utf8Entry>{{"กา", "[lexitron]\r\ncrow\r\n\r\n[my words]\r\nกาน้ำ"}, {"ไก่", "[my words]\r\nไก่ [kàj]"}}));
}

TEST(EntryCollection, GivesEachWordOfAnEntryTheMeaningOnce) {
  EntryCollection collection;
  // The repeated word would otherwise join the meaning to itself as "crow", a blank line and
  // "crow". The word that cannot be held is left out alone, without taking the rest of the entry
  // with it.
  collection.Add(Entry({"กา", "อีกา", "กา", "日本"}, "crow"), 0);
  EXPECT_EQ(Written(collection), (std::vector<Utf8Entry>{{"กา", "crow"}, {"อีกา", "crow"}}));
  EXPECT_EQ(collection.LeftOutCount(), 1u);
}

// Byte order (code page 874, as in UTF-8) puts every word with a leading vowel (เ แ โ ใ ไ) after
// every word that starts with a consonant; a Thai dictionary puts it by the consonant it precedes.
TEST(EntryCollection, PutsTheHeadwordsInThaiDictionaryOrder) {
  const std::vector<std::string> in_thai_order = {"กรม", "กา", "เกม", "แกะ", "โกรธ", "ใกล้", "ไก่", "ขา", "เขา", "ค่ะ", "ฮา"};
  const std::vector<std::string> shuffled = {"ไก่", "ฮา", "ขา", "แกะ", "กา", "ค่ะ", "โกรธ", "เขา", "กรม", "ใกล้", "เกม"};
  EntryCollection collection;
  // The meaning carries the word, so the comparison also shows that sorting moved each meaning
  // along with its headword.
  for (const std::string& word : shuffled) collection.Add(Entry({word}, word + " meaning"), 0);
  // Has to be called before the entries are read back; until then they keep the order in which
  // they were added.
  collection.SortInThaiOrder();
  std::vector<Utf8Entry> expected;
  for (const std::string& word : in_thai_order) expected.emplace_back(word, word + " meaning");
  EXPECT_EQ(Written(collection), expected);

  // Guards the test's own data: sorted by bytes, กรม and กา are followed by ขา, where the Thai
  // order has เกม. If both orders agreed, the test above would prove nothing.
  std::vector<ThaiText> by_bytes;
  for (const std::string& word : in_thai_order) by_bytes.push_back(ThaiFromUtf8(word));
  std::sort(by_bytes.begin(), by_bytes.end());
  EXPECT_EQ(Utf8FromThai(by_bytes[2]), "ขา");  // what a byte sort would have given
}

TEST(EntryCollection, MeaningsComeToAtMost1MiCharactersALineBreakCountingTwo) {
  // A Thai letter is one character, three bytes of UTF-8.
  EntryCollection collection;
  // Exactly at the limit in characters and three times that in bytes, so a limit that counted
  // bytes would refuse it.
  collection.Add(Entry({"ก"}, Repeat("ข", MaxMeaningLength)), 0);
  // 524,288 line breaks counting 2 each come to 1,048,576, the limit itself, and are still taken.
  collection.Add(Entry({"ข"}, Repeat("\n", MaxMeaningLength / 2)), 0);
  collection.Add(Entry({"ค"}, Repeat("x", MaxMeaningLength / 2)), 0);
  EXPECT_EQ(Written(collection).front().second.size(), 3 * MaxMeaningLength);

  struct Case {
    const char* name;
    std::vector<std::string> meanings;  // of one headword, in order
    std::string message;
  };
  // Each case is over by exactly one. In the last, 524,288 characters, 4 for the two line breaks
  // between the meanings and 524,285 more make 1,048,577; the failure names the second entry, the
  // one that went over, and not the first.
  const std::vector<Case> cases = {
      {"one character over", {Repeat("x", MaxMeaningLength + 1)},
       "m.csv:1: the meaning is 1048577 characters long (a line break counting 2); a meaning holds at most 1048576"},
      {"a line break counts two", {Repeat("\n", MaxMeaningLength / 2) + "x"},
       "m.csv:1: the meaning is 1048577 characters long (a line break counting 2); a meaning holds at most 1048576"},
      {"joined with a blank line", {Repeat("x", MaxMeaningLength / 2), Repeat("x", MaxMeaningLength / 2 - 3)},
       "m.csv:2: the meanings of \"ก\" come to 1048577 characters with this one (a line break counting 2); a meaning holds "
       "at most 1048576"},
  };
  for (const Case& c : cases) {
    EntryCollection over;
    try {
      // Each meaning gets its own line number, so that the message shows which of the joined
      // entries was refused.
      for (size_t i = 0; i < c.meanings.size(); ++i) over.Add(Entry({"ก"}, c.meanings[i], "m.csv:" + std::to_string(i + 1)), 0);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const SourceFailure& failure) {
      EXPECT_EQ(failure.what(), c.message) << c.name;
    }
  }
}

TEST(EntryCollection, RefusesAMeaningThatIsNotText) {
  // A meaning of this kind stops the whole run with a failure, unlike a bad headword, which is
  // only left out and counted. A lone carriage return is refused too: line breaks must arrive as
  // LF. The last string is built with its length because of the NUL inside it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"x\xFFy", "t.csv:9: the meaning is not valid UTF-8"},
      {"x\ry", "t.csv:9: the meaning has the control character U+000D"},
      {std::string("x\0y", 3), "t.csv:9: the meaning has the control character U+0000"},
  };
  for (const auto& [meaning, message] : cases) {
    EntryCollection collection;
    // The handler throws again after checking the text, so that the macro can check the type as
    // well.
    EXPECT_THROW(
        try { collection.Add(Entry({"ก"}, meaning, "t.csv:9"), 0); } catch (const SourceFailure& failure) {
          EXPECT_EQ(failure.what(), message);
          throw;
        },
        SourceFailure);
  }
  EntryCollection collection;
  collection.Add(Entry({"ก"}, "a\tb\nc"), 0);  // a TAB and a line break are text
  EXPECT_EQ(Written(collection), (std::vector<Utf8Entry>{{"ก", "a\tb\r\nc"}}));
}

// An index longer than the program reads would lose its last headwords: the first headword past
// the limit (ten million by default) fails; a word that is already a headword adds none.
TEST(EntryCollection, RefusesMoreHeadwordsThanTheIndexHolds) {
  // The limit is set to 2 here to reach it without millions of entries.
  EntryCollection collection(2);
  collection.Add(Entry({"ก"}, "a"), 0);
  // Two words, but only ข is new, so the collection is now exactly full.
  collection.Add(Entry({"ข", "ก"}, "b"), 0);
  // Still taken when full, because it joins an existing headword.
  collection.Add(Entry({"ก"}, "c"), 0);
  try {
    // The first new headword past the limit; the failure names this entry's place.
    collection.Add(Entry({"ค"}, "d", "w.tsv:4"), 0);
    ADD_FAILURE() << "a third headword was taken";
  } catch (const SourceFailure& failure) {
    EXPECT_STREQ(failure.what(), "w.tsv:4: more than 2 headwords; the index holds 2");
  }
}

}  // namespace
}  // namespace sarovin::tools
