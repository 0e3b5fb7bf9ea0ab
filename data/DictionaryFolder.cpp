/*
 * Builds the paths of the dictionary's files by one rule, PathOf, which both the Qt form and the
 * sight of the pair go through.
 */
#include "data/DictionaryFolder.h"

#include <QFile>

#include "data/DictionaryStore.h"
#include "data/Failure.h"
#include "data/HeadwordIndex.h"

namespace sarovin {

std::string DictionaryFolder::PathOf(const char* file_name) const {
  if (!named_) return file_name;
  // A path that ends in a slash gets no second one: "/" gives "/lexova.dtb".
  if (path_.ends_with('/')) return path_ + file_name;
  return path_ + '/' + file_name;
}

QString DictionaryFolder::QtPathOf(const char* file_name) const { return QFile::decodeName(PathOf(file_name).c_str()); }

PairSight DictionaryFolder::LookAtPair() const {
  return {.index = SightOf(PathOf(HeadwordIndexFileName)), .database = SightOf(PathOf(DictionaryFileName))};
}

void DictionaryFolder::Reading(const std::function<void()>& step) const {
  if (!named_) {
    step();
    return;
  }
  try {
    step();
  } catch (const Failure& failure) {
    // Only a Failure is caught here; any other exception leaves the step unchanged.
    throw Failure(failure.Message() + " in the dictionary folder " + ThaiNameOfFile(path_));
  }
}

}  // namespace sarovin
