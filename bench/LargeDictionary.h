#pragma once
// Dictionaries far larger than the sample, of real Thai words (the test glossary generator), made
// on demand by lexova-build's own writer and kept between runs.

#include <string>
#include <vector>

namespace sarovin::bench {

// The sizes the growth figures run at: SAROVIN_BENCH_SIZES (numbers separated by commas), or two
// million headwords.
std::vector<size_t> LargeDictionarySizes();

// The folder of a dictionary of `count` headwords under the scratch folder, written there the
// first time (delete it to have it written again).
std::string EnsureLargeDictionary(const std::string& scratch, size_t count);

}  // namespace sarovin::bench
