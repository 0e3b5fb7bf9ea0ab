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

#include "data/HeadwordIndex.h"

namespace sarovin::fuzz {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The search text and the table it is searched in, both taken from the fuzzer's bytes: the text
// first (any length, any bytes), then one slot a CR-ended line, cut at 40 bytes as the loader cuts.
struct SearchInput {
  std::string text;
  std::unique_ptr<HeadwordTable> headwords = std::make_unique<HeadwordTable>();
};

inline SearchInput ReadSearchInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  SearchInput input;
  input.text = provider.ConsumeRandomLengthString();
  const std::string lines = provider.ConsumeRemainingBytesAsString();
  std::string_view rest = lines;
  for (int k = 1; k <= HeadwordSlotCount && !rest.empty(); ++k) {
    const size_t end = std::min(rest.find('\r'), rest.size());
    input.headwords->SetSlot(k, rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return input;
}

// Checks the search a search target fuzzes on one input; each search target defines it, and
// SearchTarget.cpp hands it every input.
void CheckSearch(const SearchInput& input);

}  // namespace sarovin::fuzz
