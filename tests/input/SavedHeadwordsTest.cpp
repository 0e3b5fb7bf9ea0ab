/*
 * Checks a list that keeps the last ten saved texts, oldest first. The tests compare the whole of
 * Items() with an expected list, so content, order and length are checked together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/SavedHeadwords.h"

namespace sarovin {
namespace {

// Distinct code page 874 texts: ก, กก, กกก, ...
ThaiText Headword(int n) { return ThaiText(static_cast<std::size_t>(n), '\xA1'); }

// Both ends are included: Headwords(2, 11) is ten texts, of 2 to 11 letters.
std::vector<ThaiText> Headwords(int first, int last) {
  std::vector<ThaiText> texts;
  for (int n = first; n <= last; ++n) texts.push_back(Headword(n));
  return texts;
}

TEST(SavedHeadwords, StartsEmpty) { EXPECT_TRUE(SavedHeadwords().Items().empty()); }

TEST(SavedHeadwords, TenSavesFillTheListInSaveOrder) {
  SavedHeadwords history;
  for (int n = 1; n <= 10; ++n) {
    history.Save(Headword(n));
    EXPECT_EQ(history.Items(), Headwords(1, n));
  }
}

TEST(SavedHeadwords, ASaveIntoAFullListDropsTheOldestAndPutsTheNewOneLast) {
  SavedHeadwords history;
  for (int n = 1; n <= 10; ++n) history.Save(Headword(n));
  // The list held lengths 1 to 10 and now holds 2 to 11. The next save shows that the shift
  // happens again, not just once.
  history.Save(Headword(11));
  EXPECT_EQ(history.Items(), Headwords(2, 11));
  history.Save(Headword(12));
  EXPECT_EQ(history.Items(), Headwords(3, 12));
}

TEST(SavedHeadwords, EmptyAndRepeatedTextsAreSavedLikeAnyOther) {
  SavedHeadwords history;
  const ThaiText word = "\xA1\xA1\xD8\xB8\xD2\xB9\xB7\xD5";  // กกุธานที
  history.Save(word);
  history.Save(word);
  history.Save("");
  EXPECT_EQ(history.Items(), (std::vector<ThaiText>{word, word, ""}));
}

TEST(SavedHeadwords, AFullListOfOneRepeatedTextStillShifts) {
  SavedHeadwords history;
  for (int n = 1; n <= 10; ++n) history.Save("");
  history.Save(Headword(1));
  // One of the ten empty texts drops out and nine stay, so equal texts are never merged.
  std::vector<ThaiText> expected(9, "");
  expected.push_back(Headword(1));
  EXPECT_EQ(history.Items(), expected);
}

}  // namespace
}  // namespace sarovin
