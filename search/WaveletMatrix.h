#pragma once
// A wavelet matrix over a sequence of numbers: the k-th smallest number of any stretch of the
// sequence in time that grows with the numbers' bit width, not with the stretch. The prefix list
// needs it: its rows are the matching slots in slot order, and the matching slots lie in one
// stretch of the sorted view, in text order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sarovin {

class WaveletMatrix {
 public:
  WaveletMatrix() = default;
  // Every value must be below 2^bit_width, bit_width at most 32.
  WaveletMatrix(std::span<const uint32_t> values, int bit_width);

  size_t size() const { return size_; }
  // The k-th smallest (k from 0) of the values at positions first to last - 1; k < last - first.
  uint32_t KthSmallest(size_t first, size_t last, size_t k) const;

 private:
  // One level: bit `level` of every value, high bits first, in the order of the level.
  struct Level {
    std::vector<uint64_t> bits;
    std::vector<uint32_t> ones_before;  // set bits in the words before each word
    size_t zeros = 0;
    size_t OnesBefore(size_t position) const;
  };

  std::vector<Level> levels_;
  size_t size_ = 0;
};

}  // namespace sarovin
