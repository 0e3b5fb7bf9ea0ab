/*
 * Joins the sample folder and a file name into a path, and loads the index found there into a
 * shared table.
 */
#include "bench/SampleIndex.h"

namespace sarovin::bench {

std::shared_ptr<HeadwordTable> LoadSampleIndex(const std::string& sample_folder) {
  auto headwords = std::make_shared<HeadwordTable>();
  LoadHeadwordIndex(SampleFile(sample_folder, HeadwordIndexFileName), *headwords);
  return headwords;
}

std::string SampleFile(const std::string& sample_folder, const char* name) { return sample_folder + '/' + name; }

}  // namespace sarovin::bench
