// The meaning box's long-line block model on its own: which blocks a text becomes, where each
// begins in the text and which go on with the line before them, and the blocks read back as the
// text they came from.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "app/controls/MeaningBlocks.h"
#include "tests/support/SameText.h"

namespace sarovin {
namespace {

using fixture::SameText;

QString Repeat(const char* utf8, qsizetype times) { return QString::fromUtf8(utf8).repeated(times); }

struct Block {
  QString text;
  qsizetype start;  // in the text
  bool continues_line;
};

struct BlocksCase {
  const char* name;
  QString text;
  std::vector<Block> blocks;
};

std::vector<BlocksCase> Cases() {
  const QString x = QStringLiteral("x");
  return {
      {"empty", "", {{"", 0, false}}},
      {"every line end",
       "a\r\nb\rc\nd\n\re\r\n",
       {{"a", 0, false}, {"b", 3, false}, {"c", 5, false}, {"d", 7, false}, {"", 9, false}, {"e", 10, false},
        {"", 13, false}}},
      {"a line of the longest block", x.repeated(4'000), {{x.repeated(4'000), 0, false}}},
      {"one more", x.repeated(4'001), {{x.repeated(4'000), 0, false}, {x, 4'000, true}}},
      {"cut twice", x.repeated(10'001),
       {{x.repeated(4'000), 0, false}, {x.repeated(4'000), 4'000, true}, {x.repeated(2'001), 8'000, true}}},
      {"after the last blank in reach",
       x.repeated(3'700) + " " + Repeat("y", 400),
       {{x.repeated(3'700) + " ", 0, false}, {Repeat("y", 400), 3'701, true}}},
      {"a blank out of reach is passed by",
       x.repeated(3'000) + " " + Repeat("y", 1'500),
       {{x.repeated(3'000) + " " + Repeat("y", 999), 0, false}, {Repeat("y", 501), 4'000, true}}},
      {"between Thai words without blanks",
       x + Repeat("ภาษา", 1'100),
       {{x + Repeat("ภาษา", 999), 0, false}, {Repeat("ภาษา", 101), 3'997, true}}},
      {"no place to break: no tone mark parted from its letter",
       x + Repeat("ก่", 2'500),
       {{x + Repeat("ก่", 1'999), 0, false}, {Repeat("ก่", 501), 3'999, true}}},
      {"a long line between short ones",
       "a\r\n" + x.repeated(4'001) + "\r\nb",
       {{"a", 0, false}, {x.repeated(4'000), 3, false}, {x, 4'003, true}, {"b", 4'006, false}}},
  };
}

TEST(MeaningBlocks, HoldsEachLineInBlocksOfTheLongestBlockAtMostCutWhereTheLineMayBreak) {
  for (const BlocksCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const MeaningBlocks blocks(c.text);
    ASSERT_EQ(blocks.Count(), c.blocks.size());
    QStringList document;
    for (size_t i = 0; i < c.blocks.size(); ++i) {
      EXPECT_TRUE(SameText(blocks.Block(i), c.blocks[i].text)) << "block " << i;
      EXPECT_EQ(blocks.Start(i), c.blocks[i].start) << "block " << i;
      EXPECT_EQ(blocks.ContinuesLine(i), c.blocks[i].continues_line) << "block " << i;
      document.append(c.blocks[i].text);
    }
    EXPECT_TRUE(SameText(blocks.DocumentText(), document.join(u'\n')));
    EXPECT_EQ(blocks.Text(), c.text);
  }
}

// The line ends of the lines of "ab", in turn: a CR LF, an LF, a CR.
QString LineEnd(int line) { return line % 3 == 0 ? "\r\n" : line % 3 == 1 ? "\n" : "\r"; }

// More blocks than MostBlocks: the lines that are not cut go several to a block, as many as the
// longest joined block holds with a line separator between two, and the blocks read back as the
// text.
TEST(MeaningBlocks, AMeaningOfVeryManyLinesHoldsItsShortLinesSeveralToABlock) {
  constexpr int kLines = static_cast<int>(MeaningBlocks::MostBlocks);
  constexpr int kLinesToABlock = 333;  // "ab" and a separator each: 998 characters
  QString text;
  std::vector<qsizetype> line_starts;
  for (int line = 0; line < kLines; ++line) {
    line_starts.push_back(text.size());
    text += "ab" + LineEnd(line);
  }
  const qsizetype long_line = text.size();
  text += QString(4'001, u'x') + "\r\nc";
  const MeaningBlocks blocks(text);

  const QString separator(QChar::LineSeparator);
  const QString full = QStringList(kLinesToABlock, QStringLiteral("ab")).join(separator);
  const QString rest = QStringList(kLines % kLinesToABlock, QStringLiteral("ab")).join(separator);
  const size_t joined = kLines / kLinesToABlock + 1;
  ASSERT_EQ(blocks.Count(), joined + 3);
  for (size_t i = 0; i < joined; ++i) {
    EXPECT_TRUE(SameText(blocks.Block(i), i + 1 < joined ? full : rest)) << "block " << i;
    EXPECT_EQ(blocks.Start(i), line_starts[i * kLinesToABlock]) << "block " << i;
    EXPECT_FALSE(blocks.ContinuesLine(i)) << "block " << i;
  }
  EXPECT_EQ(blocks.Block(joined), QString(4'000, u'x')) << "a cut line is no line to join";
  EXPECT_EQ(blocks.Start(joined), long_line);
  EXPECT_TRUE(blocks.ContinuesLine(joined + 1));
  EXPECT_EQ(blocks.Block(joined + 2), "c");
  EXPECT_FALSE(blocks.ContinuesLine(joined + 2));

  // Places after lines of every kind of line end.
  EXPECT_EQ(blocks.TextPosition(0, 3), line_starts[1]);
  EXPECT_EQ(blocks.TextPosition(1, 3 * 2 + 2), line_starts[kLinesToABlock + 2] + 2);
  EXPECT_EQ(blocks.TextPosition(joined + 2, 1), text.size());
}

struct Place {
  size_t block;
  qsizetype in_block;
};

struct ReadBack {
  const char* name;
  QString text;
  Place from;
  Place to;
  QString read;
};

// A stretch of the document, from a place in one block to a place in another, reads back as the
// text it shows: the line ends as the text has them, none where a line was cut.
TEST(MeaningBlocks, AStretchOfTheBlocksReadsBackAsTheTextItCameFrom) {
  const QString line_ends = QStringLiteral("a\r\nb\rc\nd\n\re\r\n");
  const QString cut_line = "a\r\n" + QString(4'001, u'x') + "\r\nb";
  const std::vector<ReadBack> cases = {
      {"within a block", line_ends, {5, 0}, {5, 1}, "e"},
      {"across a CR LF, a CR and an LF", line_ends, {0, 0}, {2, 1}, "a\r\nb\rc"},
      {"across an LF and a CR around an empty line", line_ends, {3, 1}, {5, 0}, "\n\r"},
      {"to the empty block after the last line end", line_ends, {0, 1}, {6, 0}, "\r\nb\rc\nd\n\re\r\n"},
      {"across a cut", cut_line, {1, 3'998}, {2, 1}, "xxx"},
      {"from a cut across a line end", cut_line, {2, 0}, {3, 1}, "x\r\nb"},
      {"all of it", cut_line, {0, 0}, {3, 1}, cut_line},
      {"across a cut between Thai words", "x" + Repeat("ภาษา", 1'100), {0, 3'995}, {1, 4}, QString::fromUtf8("ษาภาษา")},
  };
  for (const ReadBack& c : cases) {
    const MeaningBlocks blocks(c.text);
    const qsizetype from = blocks.TextPosition(c.from.block, c.from.in_block);
    const qsizetype to = blocks.TextPosition(c.to.block, c.to.in_block);
    EXPECT_TRUE(SameText(blocks.Text().sliced(from, to - from), c.read)) << c.name;
  }
}

}  // namespace
}  // namespace sarovin
