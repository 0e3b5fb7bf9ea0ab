#pragma once
// What the fuzz targets share: a check that stops the run (the fuzzer keeps the input as a crash),
// and the input and entry point of the search targets.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/HeadwordIndex.h"

namespace sarovin::fuzz {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The search text and the table it is searched in, both taken from the fuzzer's bytes: the text
// first (any length, any bytes), then the number of slot_count (1 to 100 000), then lines ended by CR.
// Slot k takes line k, and past the last line the lines again, each time one byte shorter, so that
// a short input makes a large table full of shared beginnings and repeated headwords.
struct SearchInput {
  std::string text;
  std::shared_ptr<HeadwordTable> headwords = std::make_shared<HeadwordTable>();
};

inline SearchInput ReadSearchInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  SearchInput input;
  input.text = provider.ConsumeRandomLengthString();
  const int slot_count = provider.ConsumeIntegralInRange<int>(1, 100000);
  const std::string bytes = provider.ConsumeRemainingBytesAsString();
  std::vector<std::string_view> lines;
  for (std::string_view rest = bytes; !rest.empty();) {
    const size_t end = std::min(rest.find('\r'), rest.size());
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (lines.empty()) lines.emplace_back();
  for (int k = 0; k < slot_count; ++k) {
    const std::string_view line = lines[static_cast<size_t>(k) % lines.size()];
    const size_t round = static_cast<size_t>(k) / lines.size();
    input.headwords->AppendSlot(line.substr(0, line.size() > round ? line.size() - round : 0));
  }
  return input;
}

// Checks the search a search target fuzzes on one input; each search target defines it, and
// SearchTarget.cpp hands it every input.
void CheckSearch(const SearchInput& input);

}  // namespace sarovin::fuzz
