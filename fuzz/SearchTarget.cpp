// The entry point of the search targets: the fuzzer's bytes read as a search text and a table,
// then checked by the target's own CheckSearch.

#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sarovin::fuzz::CheckSearch(sarovin::fuzz::ReadSearchInput(data, size));
  return 0;
}
