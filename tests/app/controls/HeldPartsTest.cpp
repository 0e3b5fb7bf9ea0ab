// Which parts of a long search text the search box holds, and how an edit of the held text finds
// its place in the whole text.

#include <gtest/gtest.h>

#include "app/controls/HeldParts.h"

namespace sarovin {
namespace {

// Runs tables of cases against EditBetween and HeldParts with exact expected positions.
// EditBetween reduces the text before and after an edit to one replaced range, and the selection
// settles what the texts alone leave open. HeldParts starts from Around, which picks the spans to
// hold. StillHold then tells whether a new length or selection still fits them, ToWhole and ToHeld
// translate positions, and AfterEdit returns the spans moved by an edit.
struct EditCase {
  const char* name;
  QString before;
  QString after;
  // The selection is the one from before the edit: in the last case the caret is at 7, past the
  // end of the 4 letters left.
  qsizetype selection_start;
  qsizetype selection_end;
  // Replaces [from, to) of the old text with that many new characters, so {1, 5, 1} turns 6
  // letters into 6 - 4 + 1 = 3.
  HeldEdit edit;
};

TEST(EditBetween, PlacesTheEditAtTheSelectionOrTheCaret) {
  const std::vector<EditCase> cases = {
      {"typed at the caret", "abc", "abXc", 2, 2, {2, 2, 1}},
      {"typed inside a run of the same letter", "aaaa", "aaaaa", 1, 1, {1, 1, 1}},
      {"Backspace inside a run: the same letter goes, at the caret", "aaaa", "aaa", 2, 2, {2, 3, 0}},
      {"Delete inside a run", "aaaa", "aaa", 1, 1, {1, 2, 0}},
      {"the selection replaced", "abcdef", "aXf", 1, 5, {1, 5, 1}},
      {"the selection replaced by the same letters", "abab", "abab", 0, 4, {0, 4, 4}},
      {"a word deleted before the caret", "one two", "one ", 7, 7, {4, 7, 0}},
  };
  for (const EditCase& c : cases) {
    const HeldEdit edit = EditBetween(c.before, c.after, c.selection_start, c.selection_end);
    EXPECT_EQ(edit.from, c.edit.from) << c.name;
    EXPECT_EQ(edit.to, c.edit.to) << c.name;
    EXPECT_EQ(edit.inserted, c.edit.inserted) << c.name;
  }
}

TEST(HeldParts, HoldAShortTextWholeAndALongOneAroundTheSelectionsEnds) {
  constexpr qsizetype kLong = 100'000;
  constexpr qsizetype kContext = HeldParts::Context;
  struct Case {
    const char* name;
    qsizetype length, anchor, caret;
    std::vector<Span> parts;
  };
  // Overlapping surroundings merge, so a selection of 100 letters gives one part, [48976, 51124).
  // Parts stand in text order even when the anchor lies after the caret.
  const std::vector<Case> cases = {
      {"short", HeldParts::HeldWholeUpTo, 5, 5, {{0, HeldParts::HeldWholeUpTo}}},
      {"caret at the end", kLong, kLong, kLong, {{kLong - kContext, kLong}}},
      {"caret at the start", kLong, 0, 0, {{0, kContext}}},
      {"caret inside", kLong, 50'000, 50'000, {{50'000 - kContext, 50'000 + kContext}}},
      {"a short selection", kLong, 50'000, 50'100, {{50'000 - kContext, 50'100 + kContext}}},
      {"everything selected", kLong, 0, kLong, {{0, kContext}, {kLong - kContext, kLong}}},
      {"selected backwards", kLong, 60'000, 10'000,
       {{10'000 - kContext, 10'000 + kContext}, {60'000 - kContext, 60'000 + kContext}}},
  };
  for (const Case& c : cases) {
    const HeldParts held = HeldParts::Around(c.length, c.anchor, c.caret);
    EXPECT_EQ(held.Parts(), c.parts) << c.name;
    // Must be true even with the caret at 0 or at the text's end, where no context is left on one
    // side.
    EXPECT_TRUE(held.StillHold(c.length, c.anchor, c.caret)) << c.name;
  }
}

TEST(HeldParts, HoldAfreshWhenTheCaretComesNearTheEndOfAPart) {
  const HeldParts held = HeldParts::Around(100'000, 50'000, 50'000);
  // The part starts at 48976, so a caret at 49488 has 512 characters before it and is still held;
  // one place further left is not.
  EXPECT_TRUE(held.StillHold(100'000, 50'000 - HeldParts::Context / 2, 50'000 - HeldParts::Context / 2));
  EXPECT_FALSE(held.StillHold(100'000, 50'000 - HeldParts::Context / 2 - 1, 50'000 - HeldParts::Context / 2 - 1));
  EXPECT_FALSE(held.StillHold(100'000, 50'000, 10'000)) << "the selection's other end is not held";
  EXPECT_FALSE(HeldParts::Around(100, 0, 0).StillHold(HeldParts::HeldWholeUpTo + 1, 0, 0))
      << "a text typed past the length held whole";
}

TEST(HeldParts, MapPositionsAcrossTheHiddenTextAndJoinWhenAnEditTakesIt) {
  const HeldParts held = HeldParts::Around(100'000, 0, 100'000);  // [0, 1024) and [98976, 100000)
  const qsizetype seam = held.Seam();
  ASSERT_EQ(seam, HeldParts::Context);
  EXPECT_EQ(held.ToWhole(10), 10);
  EXPECT_EQ(held.ToWhole(seam), HeldParts::Context) << "the end of the first part";
  // The seam is one held position but two places in the whole text, 1024 and 98976; the flag
  // chooses the later one.
  EXPECT_EQ(held.ToWhole(seam, true), 100'000 - HeldParts::Context) << "the start of the second";
  EXPECT_EQ(held.ToWhole(2 * seam), 100'000);
  EXPECT_EQ(held.ToHeld(100'000 - 1), 2 * seam - 1);

  const HeldParts typed_before_seam = held.AfterEdit({5, 5, 3});
  EXPECT_EQ(typed_before_seam.Parts(), (std::vector<Span>{{0, 1027}, {98'979, 100'003}}));
  // Edits are given in held positions. One that starts at the seam belongs to the second part, so
  // only that part shrinks, from 100000 to 99996 at its end.
  const HeldParts deleted_after_seam = held.AfterEdit({seam, seam + 4, 0});
  EXPECT_EQ(deleted_after_seam.Parts(), (std::vector<Span>{{0, 1024}, {98'976, 99'996}}));
  // Everything replaced by one character: the hidden text went too.
  const HeldParts joined = held.AfterEdit({0, 2 * seam, 1});
  EXPECT_EQ(joined.Parts(), (std::vector<Span>{{0, 1}}));
}

}  // namespace
}  // namespace sarovin
