#pragma once
// A meaning as the blocks of the meaning box's document. Qt lays a paragraph out whole as soon as
// any of it shows, in time that grows with its length, and with the square of the length of a
// stretch that has no place to break a line: a meaning of a megabyte in one paragraph keeps the
// window waiting for seconds. So a line longer than LongestBlock characters is held as several
// blocks, each ending where the line may break (between words, or failing that where no mark is
// parted from its letter), and only the blocks in view are laid out. And Qt's document pays for
// every block it holds, a few microseconds each: a meaning of 200 000 short lines kept the window
// waiting for half a second. So a meaning of more than MostBlocks blocks holds its lines that are
// not cut several to a block, up to LongestJoined characters (few blocks, and little to lay out
// when one comes into view), each line end inside a block shown as a line separator (U+2028),
// which ends a line of the box as a block does. Where each block begins in the text reads the
// blocks back as the text they came from.
//
// CR LF, a lone CR and a lone LF each end a line, as in the toolkit's own plain text; in the
// document, each is one line separator or the end of a block.

#include <QString>
#include <QStringView>
#include <vector>

namespace sarovin {

class MeaningBlocks {
 public:
  static constexpr qsizetype LongestBlock = 4'000;
  static constexpr size_t MostBlocks = 10'000;
  static constexpr qsizetype LongestJoined = 1'000;

  // The empty text is one empty block.
  explicit MeaningBlocks(QString text = {});

  // The text the blocks hold.
  const QString& Text() const { return text_; }
  // The document's text: the blocks, each ended by '\n' but the last.
  QString DocumentText() const;

  size_t Count() const { return blocks_.size(); }
  // The block's text in the document.
  QString Block(size_t block) const;
  // Where the block begins in the text.
  qsizetype Start(size_t block) const { return blocks_[block].start; }
  // True when the block goes on with the line of the block before it: the line was cut there, with
  // no line end between the two.
  bool ContinuesLine(size_t block) const;
  // Where a place in a block lies in the text: the text between two places is the text they show,
  // with the line ends the text has there.
  qsizetype TextPosition(size_t block, qsizetype in_block) const;

 private:
  struct Stretch {
    qsizetype start = 0;  // in the text
    qsizetype end = 0;
    bool lines = false;  // holds several lines, and the line ends between them
  };

  // Each line in blocks of its own, a long line cut.
  void SplitLines();
  // The lines that are not cut, several to a block.
  void JoinLines();
  void AppendShown(QString& document, const Stretch& block) const;

  QString text_;
  std::vector<Stretch> blocks_;
};

}  // namespace sarovin
