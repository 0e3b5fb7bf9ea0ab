/*
 * Sorts the non-empty slots of the headword table by text and answers range questions on the
 * result by binary search. Build makes the order first, then the lengths and shared beginnings of
 * neighbours, then the wavelet matrix over the slot numbers, each step reading the one before.
 * SortedHeadwordsBuild runs Build on its own thread and hands the finished view over through a
 * future, so no reader sees a half-built one.
 */
#include "search/SortedHeadwords.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <exception>

#include "search/SearchLog.h"

namespace sarovin {
namespace {

// A slot with its first eight bytes as one number, which orders most pairs without reading the
// texts again.
struct SortItem {
  uint64_t lead;
  uint32_t slot;
};

// The first byte lands in the highest place and missing bytes count as 0, so "ab" gives
// 0x6162000000000000 and numbers compare as the texts do. Equal numbers decide nothing, since
// longer texts may differ after byte eight. The unsigned cast keeps bytes from 0x80 up from
// spreading their sign over the rest.
uint64_t LeadingBytes(std::string_view text) {
  uint64_t lead = 0;
  for (size_t i = 0; i < 8; ++i) {
    lead = (lead << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
  }
  return lead;
}

// "abcd" and "abxy" give 2. The result fits its type only while headwords stay within 255 bytes.
uint8_t SharedLength(std::string_view a, std::string_view b) {
  const size_t length = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < length && a[i] == b[i]) ++i;
  return static_cast<uint8_t>(i);
}

}  // namespace

std::unique_ptr<SortedHeadwords> SortedHeadwords::Build(std::shared_ptr<const HeadwordTable> headwords,
                                                        const std::atomic<bool>& stop) {
  std::unique_ptr<SortedHeadwords> view(new SortedHeadwords(std::move(headwords)));
  const HeadwordTable& table = *view->headwords_;
  LargeVector<SortItem> items;
  items.reserve(static_cast<size_t>(table.FilledCount()));
  for (int k = 1; k <= table.FilledCount(); ++k) {
    const std::string_view text = table.Slot(k);
    if (!text.empty()) items.push_back({LeadingBytes(text), static_cast<uint32_t>(k)});
  }
  std::sort(items.begin(), items.end(), [&table](const SortItem& x, const SortItem& y) {
    if (x.lead != y.lead) return x.lead < y.lead;
    // Byte order (char_traits<char> compares as unsigned char), the shorter first where one begins
    // the other; slot order among equal texts.
    const int order = table.Slot(static_cast<int>(x.slot)).compare(table.Slot(static_cast<int>(y.slot)));
    return order != 0 ? order < 0 : x.slot < y.slot;
  });
  // The flag is read between the long steps only, so a stop request during the sort takes effect
  // once the sort has ended.
  if (stop) return nullptr;
  view->slots_.reserve(items.size());
  for (const SortItem& item : items) view->slots_.push_back(item.slot);
  items = {};
  view->shared_with_previous_.resize(view->slots_.size());
  view->lengths_.resize(view->slots_.size());
  for (size_t i = 0; i < view->slots_.size(); ++i) {
    view->lengths_[i] = static_cast<uint8_t>(view->TextAt(i).size());
    if (i > 0) view->shared_with_previous_[i] = SharedLength(view->TextAt(i - 1), view->TextAt(i));
  }
  if (stop) return nullptr;
  // Slot numbers reach FilledCount at most, so its width holds them all: 5 slots need 3 bits. An
  // empty table would give 0 and is raised to one level.
  const int bit_width = std::max(1, static_cast<int>(std::bit_width(static_cast<unsigned>(table.FilledCount()))));
  view->slot_order_ = WaveletMatrix(view->slots_, bit_width);
  return view;
}

// Texts below the search text come first, then those that begin with it, so each search has a
// single turning point. For "ab" among "a", "ab", "abc" and "b" the range is 1 to 3; without a
// match both ends fall together.
SortedRange SortedHeadwords::Beginning(std::string_view text) const {
  const auto begin = slots_.begin();
  const auto first = std::partition_point(begin, slots_.end(), [&](uint32_t slot) {
    return headwords_->Slot(static_cast<int>(slot)) < text;
  });
  const auto last = std::partition_point(first, slots_.end(), [&](uint32_t slot) {
    return headwords_->Slot(static_cast<int>(slot)).starts_with(text);
  });
  return {static_cast<size_t>(first - begin), static_cast<size_t>(last - begin)};
}

// The text at the position has the byte itself, so the end lies at least one further on and a
// caller stepping from run to run always advances.
size_t SortedHeadwords::EndOfRun(SortedRange range, size_t position, size_t depth) const {
  const char byte = TextAt(position)[depth];
  const auto begin = slots_.begin();
  const auto end = std::partition_point(begin + static_cast<ptrdiff_t>(position), begin + static_cast<ptrdiff_t>(range.last),
                                        [&](uint32_t slot) { return headwords_->Slot(static_cast<int>(slot))[depth] == byte; });
  return static_cast<size_t>(end - begin);
}

SortedHeadwordsBuild::SortedHeadwordsBuild(std::shared_ptr<const HeadwordTable> headwords) {
  std::promise<std::shared_ptr<const SortedHeadwords>> promise;
  // The future has to be taken before the promise moves into the thread.
  view_ = promise.get_future().share();
  thread_ = std::thread([this, headwords = std::move(headwords), promise = std::move(promise)]() mutable {
    const auto started = std::chrono::steady_clock::now();
    std::shared_ptr<const SortedHeadwords> view;
    try {
      view = SortedHeadwords::Build(std::move(headwords), stop_);
    } catch (const std::exception& failure) {
      // Without the view every search scans the table, which gives the same results.
      qCInfo(lcSearch) << "the sorted view of the headwords could not be built:" << failure.what();
    }
    if (view) {
      qCInfo(lcSearch) << "sorted view of" << view->size() << "headwords built in"
                       << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()
                       << "ms";
    }
    // Also reached with a null view after a failed or stopped build, so that Wait() returns
    // instead of blocking for good.
    promise.set_value(std::move(view));
  });
}

SortedHeadwordsBuild::~SortedHeadwordsBuild() {
  // The flag must be set before the join, and the join must end before the members go, as the
  // thread reads stop_ through this object.
  stop_ = true;
  thread_.join();
}

// Null does not tell a build still running from one that ended without a view.
std::shared_ptr<const SortedHeadwords> SortedHeadwordsBuild::Ready() const {
  if (view_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
  return view_.get();
}

std::shared_ptr<const SortedHeadwords> SortedHeadwordsBuild::Wait() const { return view_.get(); }

}  // namespace sarovin
