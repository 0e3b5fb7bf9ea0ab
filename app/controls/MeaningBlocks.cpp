#include "app/controls/MeaningBlocks.h"

#include <QTextBoundaryFinder>
#include <utility>

namespace sarovin {
namespace {

// How far back from the longest block a place to break is looked for.
constexpr qsizetype kBreakSearch = 500;

// Where a block of the line that begins at start must end: the last place up to the longest
// block where the line may break, or else the last place that parts no mark from its letter.
// The finders look at a window that ends one character after that limit, and a boundary at
// either end of the window is no boundary of the line.
qsizetype BlockEnd(QStringView line, qsizetype start) {
  const qsizetype window_start = start + MeaningBlocks::LongestBlock - kBreakSearch;
  const QStringView window = line.sliced(window_start, kBreakSearch + 1);
  for (const auto kind : {QTextBoundaryFinder::Line, QTextBoundaryFinder::Grapheme}) {
    QTextBoundaryFinder finder(kind, window);
    finder.toEnd();
    if (const qsizetype at = finder.toPreviousBoundary(); at > 0) return window_start + at;
  }
  return start + MeaningBlocks::LongestBlock;
}

}  // namespace

MeaningBlocks::MeaningBlocks(QString text) : text_(std::move(text)) {
  const QStringView whole = text_;
  qsizetype start = 0;
  for (;;) {
    qsizetype end = start;
    while (end < whole.size() && whole[end] != u'\r' && whole[end] != u'\n') ++end;
    const QStringView line = whole.sliced(start, end - start);
    qsizetype block_start = 0;
    while (line.size() - block_start > LongestBlock) {
      const qsizetype block_end = BlockEnd(line, block_start);
      blocks_.push_back({start + block_start, start + block_end});
      block_start = block_end;
    }
    blocks_.push_back({start + block_start, end});
    if (end == whole.size()) return;
    start = end + (whole.sliced(end).startsWith(u"\r\n") ? 2 : 1);
  }
}

QString MeaningBlocks::DocumentText() const {
  QString document;
  document.reserve(text_.size());
  for (size_t block = 0; block < blocks_.size(); ++block) {
    if (block > 0) document += u'\n';
    document += Block(block);
  }
  return document;
}

QStringView MeaningBlocks::Block(size_t block) const {
  const Stretch& stretch = blocks_[block];
  return QStringView(text_).sliced(stretch.start, stretch.end - stretch.start);
}

bool MeaningBlocks::ContinuesLine(size_t block) const {
  return block > 0 && blocks_[block].start == blocks_[block - 1].end;
}

}  // namespace sarovin
