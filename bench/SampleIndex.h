#pragma once

#include <memory>
#include <string>

#include "data/HeadwordIndex.h"

namespace sarovin::bench {

// The sample's headword table, on the heap (it takes 174 KB).
std::shared_ptr<HeadwordTable> LoadSampleIndex(const std::string& sample_folder);

std::string SampleFile(const std::string& sample_folder, const char* name);

}  // namespace sarovin::bench
