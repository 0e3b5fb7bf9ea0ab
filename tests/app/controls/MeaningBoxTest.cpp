// The meaning box on its own: every text shown whole and read back as it stands, a long line held
// in blocks of bounded length that end where the line may break, and a selection or a copy across
// such a cut reading the line's own text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "app/controls/MeaningBox.h"
#include "tests/support/SameText.h"

namespace sarovin {
namespace {

using fixture::SameText;

ThaiText Repeat(const char* utf8, size_t times) {
  const ThaiText piece = ThaiFromUtf8(utf8);
  ThaiText text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class MeaningBoxTest : public ::testing::Test {
 protected:
  MeaningBoxTest() {
    box_.resize(676, 149);
    QFont font = box_.font();
    font.setPixelSize(16);
    box_.setFont(font);
    box_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box_));
  }

  std::vector<QTextBlock> Blocks() const {
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = box_.document()->begin(); block.isValid(); block = block.next()) blocks.push_back(block);
    return blocks;
  }

  MeaningBox box_;
};

struct ShownText {
  const char* name;
  ThaiText text;
  ThaiText read_back;
};

TEST_F(MeaningBoxTest, ShowsEveryTextWholeInBlocksOfBoundedLength) {
  const ThaiText megabyte_paragraph = Repeat("ความหมาย ", 1'000'000 / 9);
  const ThaiText megabyte_of_lines = Repeat("บรรทัดของความหมาย of the meaning\r\n", 1'000'000 / 35);
  const ThaiText unbroken = std::string(1'000'000, 'x');
  ThaiText many_lines = "x";
  for (int line = 1; line < 200'000; ++line) many_lines += line % 2 == 0 ? "\r\nx" : "\nx";
  const std::vector<ShownText> cases = {
      {"empty", "", ""},
      {"line ends", "a\r\nb\rc\nd\n\re\r\n", "a\r\nb\rc\nd\n\re\r\n"},
      {"a line of the longest block", std::string(MeaningBox::LongestBlock, 'x'),
       std::string(MeaningBox::LongestBlock, 'x')},
      {"one more", std::string(MeaningBox::LongestBlock + 1, 'x'), std::string(MeaningBox::LongestBlock + 1, 'x')},
      {"a megabyte in one paragraph", megabyte_paragraph + "\r\n", megabyte_paragraph + "\r\n"},
      {"a megabyte in lines", megabyte_of_lines, megabyte_of_lines},
      {"a megabyte unbroken", "a\r\n" + unbroken + "\r\nb", "a\r\n" + unbroken + "\r\nb"},
      {"200 000 lines", many_lines, many_lines},
  };
  for (const ShownText& c : cases) {
    box_.ShowText(ToUnicode(c.text));
    EXPECT_EQ(box_.Text(), ToUnicode(c.read_back)) << c.name;
    for (const QTextBlock& block : Blocks()) ASSERT_LE(block.length() - 1, MeaningBox::LongestBlock) << c.name;
  }
  box_.ShowText(ToUnicode(std::string(MeaningBox::LongestBlock + 1, 'x')));
  EXPECT_EQ(box_.blockCount(), 2) << "a line one longer than the longest block is cut once";
  box_.ShowText(ToUnicode(many_lines));
  EXPECT_EQ(box_.blockCount(), 400) << "500 lines of one letter to a block";
}

// Each block of a cut line ends where the line may break: after a blank, between two Thai words
// (the dictionary-based word rules), or, with no such place, where no tone mark is parted from its
// letter.
TEST_F(MeaningBoxTest, ALongLineIsCutWhereItMayBreak) {
  struct Cut {
    const char* name;
    ThaiText line;
    ThaiText block_start;  // every continuing block begins with this
  };
  const std::vector<Cut> cases = {
      {"words and blanks", "x" + Repeat("meaning ", 2'000), "meaning "},
      {"Thai words without blanks", "x" + Repeat("ภาษา", 4'000), ThaiFromUtf8("ภาษา")},
      {"no place to break", "x" + Repeat("ก่", 5'000), ThaiFromUtf8("ก่")},
  };
  for (const Cut& c : cases) {
    box_.ShowText(ToUnicode(c.line));
    const std::vector<QTextBlock> blocks = Blocks();
    ASSERT_GT(blocks.size(), 2u) << c.name;
    for (size_t i = 1; i < blocks.size(); ++i) {
      EXPECT_EQ(ToThai(blocks[i].text()).substr(0, c.block_start.size()), c.block_start) << c.name << ", block " << i;
    }
    EXPECT_EQ(box_.Text(), ToUnicode(c.line)) << c.name;
  }
}

TEST_F(MeaningBoxTest, ASelectionOrACopyAcrossACutReadsTheLinesOwnText) {
  const ThaiText paragraph = Repeat("ความหมาย ", 1'000);
  box_.ShowText(ToUnicode("first\r\n" + paragraph + "\r\nlast\r\n"));
  const QTextBlock cut = box_.document()->findBlockByNumber(2);
  ASSERT_EQ(cut.previous().text().size() + 1, cut.position() - cut.previous().position());

  QTextCursor cursor(box_.document());
  cursor.setPosition(cut.position() - 5);
  cursor.setPosition(cut.position() + 5, QTextCursor::KeepAnchor);
  box_.setTextCursor(cursor);
  const size_t cut_in_paragraph = static_cast<size_t>(cut.previous().text().size());
  EXPECT_EQ(box_.SelectedText(), paragraph.substr(cut_in_paragraph - 4, 9));

  cursor.setPosition(2);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  box_.setTextCursor(cursor);
  EXPECT_EQ(box_.SelectedText(), "rst\r\n" + paragraph + "\r\nlast\r\n");
  box_.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), ToUnicode("rst\n" + paragraph + "\nlast\n"));
}

// Each line end shows as one, and a selection reads the bytes the text has there; a copy gives the
// desktop's line end for each.
TEST_F(MeaningBoxTest, ASelectionAcrossALineEndReadsItsOwnBytes) {
  const std::pair<ThaiText, int> cases[] = {{"\n", 1}, {"\r", 1}, {"\n\r", 2}, {"\r\n", 1}};
  for (const auto& [line_end, lines_ended] : cases) {
    box_.ShowText(ToUnicode("one" + line_end + "two" + line_end));
    ASSERT_EQ(box_.blockCount(), 1 + 2 * lines_ended);
    QTextCursor cursor(box_.document());
    cursor.setPosition(1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    box_.setTextCursor(cursor);
    EXPECT_EQ(box_.SelectedText(), "ne" + line_end + "two" + line_end);
    box_.copy();
    const QString desktop = lines_ended == 2 ? QStringLiteral("\n\n") : QStringLiteral("\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ne") + desktop + QStringLiteral("two") + desktop);
  }
}

// A triple-click selects the line under the pointer with its line end, however many blocks hold it,
// and dragging on selects whole lines.
TEST_F(MeaningBoxTest, ATripleClickSelectsTheWholeLine) {
  const ThaiText paragraph = Repeat("ความหมาย ", 1'500);
  box_.ShowText(ToUnicode("first\n" + paragraph + "\rlast"));
  ASSERT_GT(box_.blockCount(), 4);
  auto point_of = [this](int position) {
    QTextCursor cursor(box_.document());
    cursor.setPosition(position);
    return box_.cursorRect(cursor).center();
  };
  const QPoint in_paragraph = point_of(10);
  QTest::mouseDClick(box_.viewport(), Qt::LeftButton, {}, in_paragraph);
  QTest::mousePress(box_.viewport(), Qt::LeftButton, {}, in_paragraph);
  EXPECT_TRUE(SameText(box_.SelectedText(), paragraph + "\r"));
  QMouseEvent move(QEvent::MouseMove, point_of(2), box_.viewport()->mapToGlobal(point_of(2)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box_.viewport(), &move);
  EXPECT_TRUE(SameText(box_.SelectedText(), "first\n" + paragraph + "\r"));
  QTest::mouseRelease(box_.viewport(), Qt::LeftButton, {}, point_of(2));

  QTest::mouseDClick(box_.viewport(), Qt::LeftButton, {}, point_of(2));
  QTest::mouseClick(box_.viewport(), Qt::LeftButton, {}, point_of(2));
  EXPECT_EQ(box_.SelectedText(), "first\n") << "a short line, as the box itself selects it";
}

// A meaning of very many lines holds them several to a block: a triple-click still selects the
// line under the pointer with its own line end, and dragging on selects whole lines, into the next
// block too.
TEST_F(MeaningBoxTest, ATripleClickSelectsOneOfTheLinesThatShareABlock) {
  const auto line = [](int number) {
    return ThaiFromUtf8("บรรทัดที่ ") + std::to_string(number) + (number % 2 == 0 ? "\r\n" : "\n");
  };
  ThaiText meaning;
  for (int number = 0; number < 20'000; ++number) meaning += line(number);
  box_.ShowText(ToUnicode(meaning));
  const QTextBlock second = box_.document()->findBlockByNumber(1);
  ASSERT_TRUE(second.text().contains(QChar::LineSeparator)) << "lines share the block";
  const int first_of_second = second.text().section(u' ', 1, 1).section(QChar::LineSeparator, 0, 0).toInt();
  QTextCursor at_second(second);
  box_.setTextCursor(at_second);
  box_.centerCursor();
  auto point_of = [this](int position) {
    QTextCursor cursor(box_.document());
    cursor.setPosition(position);
    return box_.cursorRect(cursor).center();
  };
  const QPoint on_last_of_first = point_of(second.position() - 3);
  QTest::mouseDClick(box_.viewport(), Qt::LeftButton, {}, on_last_of_first);
  QTest::mousePress(box_.viewport(), Qt::LeftButton, {}, on_last_of_first);
  EXPECT_EQ(box_.SelectedText(), line(first_of_second - 1));
  const QPoint on_first_of_second = point_of(second.position() + 2);
  QMouseEvent move(QEvent::MouseMove, on_first_of_second, box_.viewport()->mapToGlobal(on_first_of_second), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box_.viewport(), &move);
  EXPECT_EQ(box_.SelectedText(), line(first_of_second - 1) + line(first_of_second));
  QTest::mouseRelease(box_.viewport(), Qt::LeftButton, {}, on_first_of_second);

  const QPoint inside_second = point_of(second.position() + static_cast<int>(line(first_of_second).size()) + 3);
  QTest::mouseDClick(box_.viewport(), Qt::LeftButton, {}, inside_second);
  QTest::mouseClick(box_.viewport(), Qt::LeftButton, {}, inside_second);
  EXPECT_EQ(box_.SelectedText(), line(first_of_second + 1)) << "a line inside a block";
  box_.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), ToUnicode(line(first_of_second + 1)).replace("\r\n", "\n"));
}

}  // namespace
}  // namespace sarovin
