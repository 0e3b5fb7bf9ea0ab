/*
 * Stores a sequence as one bit level per binary digit, highest first, and finds the k-th smallest
 * value of a stretch by walking down the levels. The constructor reorders the values after each
 * level, and KthSmallest follows the stretch through the same reordering with OnesBefore.
 */
#include "search/WaveletMatrix.h"

#include <bit>

namespace sarovin {

size_t WaveletMatrix::Level::OnesBefore(size_t position) const {
  const size_t word = position / 64;
  const size_t bit = position % 64;
  const size_t ones = ones_before[word];
  // The shift drops the bits from the position on; bit 0 is kept apart because a shift by 64 is
  // undefined.
  return bit == 0 ? ones : ones + static_cast<size_t>(std::popcount(bits[word] << (64 - bit)));
}

// Each level holds one bit of every value and then orders the values stably by that bit, zeros
// first, for the next level.
WaveletMatrix::WaveletMatrix(std::span<const uint32_t> values, int bit_width)
    : levels_(static_cast<size_t>(bit_width)), size_(values.size()) {
  std::vector<uint32_t> current(values.begin(), values.end());
  std::vector<uint32_t> next(values.size());
  // The extra word lets OnesBefore take the end position too: 64 values need word 1.
  const size_t words = size_ / 64 + 1;
  for (int level = 0; level < bit_width; ++level) {
    const int shift = bit_width - 1 - level;
    Level& out = levels_[static_cast<size_t>(level)];
    out.bits.assign(words, 0);
    out.ones_before.assign(words, 0);
    size_t ones = 0;
    for (size_t i = 0; i < size_; ++i) {
      const uint64_t bit = (current[i] >> shift) & 1U;
      out.bits[i / 64] |= bit << (i % 64);
      ones += bit;
    }
    out.zeros = size_ - ones;
    for (size_t w = 1; w < words; ++w) {
      out.ones_before[w] = out.ones_before[w - 1] + static_cast<uint32_t>(std::popcount(out.bits[w - 1]));
    }
    size_t zero_at = 0;
    size_t one_at = out.zeros;
    for (size_t i = 0; i < size_; ++i) {
      const uint32_t value = current[i];
      const bool one = ((value >> shift) & 1U) != 0;
      next[one ? one_at : zero_at] = value;
      one_at += one;
      zero_at += !one;
    }
    current.swap(next);
  }
}

// For 3, 1, 2 in two bits and k = 1, the high bit has one zero, so k becomes 0, the value 1 and
// the stretch 1 to 3 of the new order 1, 3, 2. There the low bit has one zero, k lies below it,
// and the result is 2.
uint32_t WaveletMatrix::KthSmallest(size_t first, size_t last, size_t k) const {
  uint32_t value = 0;
  for (const Level& level : levels_) {
    const size_t ones_first = level.OnesBefore(first);
    const size_t ones_last = level.OnesBefore(last);
    const size_t zeros_between = (last - first) - (ones_last - ones_first);
    value <<= 1;
    if (k < zeros_between) {
      first -= ones_first;
      last -= ones_last;
    } else {
      k -= zeros_between;
      value |= 1U;
      first = level.zeros + ones_first;
      last = level.zeros + ones_last;
    }
  }
  return value;
}

}  // namespace sarovin
