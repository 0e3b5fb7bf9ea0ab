#pragma once
// A sorted view of the headword table: its non-empty slots in byte order (slot order among equal
// texts), with what the searches need to use it instead of scanning every slot. The headwords
// that begin with a text lie together in it; the slot order among them comes from a wavelet
// matrix. It is built on a thread of its own, since sorting two million headwords takes a second
// or two: meanwhile the searches scan the table, as they give the same results.

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "data/HeadwordIndex.h"
#include "data/LargePages.h"
#include "search/WaveletMatrix.h"

namespace sarovin {

// Positions first to last - 1 of the sorted view.
struct SortedRange {
  size_t first = 0;
  size_t last = 0;
  size_t size() const { return last - first; }
  bool empty() const { return first == last; }
};

class SortedHeadwords {
 public:
  // Null when `stop` was set before the view was complete.
  static std::unique_ptr<SortedHeadwords> Build(std::shared_ptr<const HeadwordTable> headwords,
                                                const std::atomic<bool>& stop);

  size_t size() const { return slots_.size(); }
  int SlotAt(size_t position) const { return static_cast<int>(slots_[position]); }
  std::string_view TextAt(size_t position) const { return headwords_->Slot(SlotAt(position)); }
  // The length of the text at the position, without a look at the table.
  uint8_t LengthAt(size_t position) const { return lengths_[position]; }
  // How many leading bytes the text at the position shares with the one before it (0 for the first).
  uint8_t SharedWithPrevious(size_t position) const { return shared_with_previous_[position]; }

  // The positions whose text begins with the text; empty for a text that no headword begins with.
  SortedRange Beginning(std::string_view text) const;
  // Within a range whose texts all share their first `depth` bytes and are longer than that, the
  // end of the run that shares byte `depth` with the text at `position`.
  size_t EndOfRun(SortedRange range, size_t position, size_t depth) const;
  // The k-th smallest slot number (k from 0) of the range.
  int KthSlot(SortedRange range, size_t k) const {
    return static_cast<int>(slot_order_.KthSmallest(range.first, range.last, k));
  }

 private:
  explicit SortedHeadwords(std::shared_ptr<const HeadwordTable> headwords) : headwords_(std::move(headwords)) {}

  std::shared_ptr<const HeadwordTable> headwords_;
  LargeVector<uint32_t> slots_;                // slot numbers in text order
  LargeVector<uint8_t> shared_with_previous_;  // at most MaxHeadwordLength
  LargeVector<uint8_t> lengths_;
  WaveletMatrix slot_order_;                   // over slots_
};

// Builds the sorted view of a table on a thread of its own, which shares nothing with the window's
// thread but the table, read-only from its load on, and the view it hands over once complete. The
// destructor asks the thread to stop and waits for it.
class SortedHeadwordsBuild {
 public:
  explicit SortedHeadwordsBuild(std::shared_ptr<const HeadwordTable> headwords);
  ~SortedHeadwordsBuild();
  SortedHeadwordsBuild(const SortedHeadwordsBuild&) = delete;
  SortedHeadwordsBuild& operator=(const SortedHeadwordsBuild&) = delete;

  // The view once it is built, else null; never waits.
  std::shared_ptr<const SortedHeadwords> Ready() const;
  // The view, waiting for it.
  std::shared_ptr<const SortedHeadwords> Wait() const;

 private:
  std::atomic<bool> stop_{false};
  std::shared_future<std::shared_ptr<const SortedHeadwords>> view_;
  std::thread thread_;
};

}  // namespace sarovin
