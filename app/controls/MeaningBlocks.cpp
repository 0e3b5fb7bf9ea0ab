/*
 * Cuts a text into stretches of offsets and maps places in the displayed blocks back to that text.
 * The constructor runs SplitLines and then, when there are too many blocks, JoinLines, which
 * relies on the pieces of a cut line still lying side by side. No block includes the line end that
 * follows it, so two blocks that touch are pieces of one line. AppendShown and TextPosition must
 * count a CR LF alike, or selections would drift.
 */
#include "app/controls/MeaningBlocks.h"

#include <utility>

#include "app/controls/CutPlace.h"

namespace sarovin {
namespace {

// How far back from the longest block a place to break is looked for.
constexpr qsizetype kBreakSearch = 500;

}  // namespace

MeaningBlocks::MeaningBlocks(QString text) : text_(std::move(text)) {
  SplitLines();
  if (blocks_.size() > MostBlocks) JoinLines();
}

void MeaningBlocks::SplitLines() {
  const QStringView whole = text_;
  qsizetype start = 0;
  for (;;) {
    qsizetype end = start;
    while (end < whole.size() && whole[end] != u'\r' && whole[end] != u'\n') ++end;
    const QStringView line = whole.sliced(start, end - start);
    qsizetype block_start = 0;
    while (line.size() - block_start > LongestBlock) {
      // Each pass advances only by what CutPlace returns, so that must be above 0. A rest of
      // exactly LongestBlock characters stays whole.
      const qsizetype block_end = block_start + CutPlace(line.sliced(block_start), LongestBlock, kBreakSearch);
      blocks_.push_back({start + block_start, start + block_end});
      block_start = block_end;
    }
    // An empty line gets a block too, so a text that ends in a line end has an empty last block.
    blocks_.push_back({start + block_start, end});
    if (end == whole.size()) return;
    start = end + (whole.sliced(end).startsWith(u"\r\n") ? 2 : 1);
  }
}

void MeaningBlocks::JoinLines() {
  std::vector<Stretch> joined;
  bool last_takes_lines = false;  // the last joined block holds whole lines
  qsizetype shown = 0;            // and so many characters of the document
  for (size_t block = 0; block < blocks_.size(); ++block) {
    const Stretch& line = blocks_[block];
    const qsizetype size = line.end - line.start;
    const bool whole_line = !ContinuesLine(block) && !(block + 1 < blocks_.size() && ContinuesLine(block + 1));
    // Lines of 600, 300 and 200 characters give a block of 600 + 1 + 300 = 901 and another of 200,
    // since 901 + 1 + 200 passes 1000.
    if (whole_line && last_takes_lines && shown + 1 + size <= LongestJoined) {
      joined.back().end = line.end;
      joined.back().lines = true;
      shown += 1 + size;
    } else {
      joined.push_back(line);
      last_takes_lines = whole_line;
      shown = size;
    }
  }
  blocks_ = std::move(joined);
}

// Each line end inside the block shows as a line separator.
void MeaningBlocks::AppendShown(QString& document, const Stretch& block) const {
  const QStringView text = QStringView(text_).sliced(block.start, block.end - block.start);
  if (!block.lines) {
    document += text;
    return;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      document += QChar::LineSeparator;
      if (text.sliced(i).startsWith(u"\r\n")) ++i;
    } else {
      document += text[i];
    }
  }
}

QString MeaningBlocks::DocumentText() const {
  QString document;
  document.reserve(text_.size());
  for (size_t block = 0; block < blocks_.size(); ++block) {
    if (block > 0) document += u'\n';
    AppendShown(document, blocks_[block]);
  }
  return document;
}

QString MeaningBlocks::Block(size_t block) const {
  QString shown;
  AppendShown(shown, blocks_[block]);
  return shown;
}

// In a block of several lines, a CR LF shows as one line separator.
qsizetype MeaningBlocks::TextPosition(size_t block, qsizetype in_block) const {
  const Stretch& stretch = blocks_[block];
  if (!stretch.lines) return stretch.start + in_block;
  const QStringView text = text_;
  qsizetype position = stretch.start;
  // For a block that starts at 10 and holds ab, CR LF, cd, an in_block of 3 steps through 11 and
  // 12 to 14, the place of c.
  for (qsizetype i = 0; i < in_block; ++i) position += text.sliced(position).startsWith(u"\r\n") ? 2 : 1;
  return position;
}

bool MeaningBlocks::ContinuesLine(size_t block) const {
  return block > 0 && blocks_[block].start == blocks_[block - 1].end;
}

}  // namespace sarovin
