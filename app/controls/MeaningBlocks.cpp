#include "app/controls/MeaningBlocks.h"

#include <utility>

#include "app/controls/CutPlace.h"

namespace sarovin {
namespace {

// How far back from the longest block a place to break is looked for.
constexpr qsizetype kBreakSearch = 500;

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
      const qsizetype block_end = block_start + CutPlace(line.sliced(block_start), LongestBlock, kBreakSearch);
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
