/*
 * Picks the sizes of the growth figures' dictionaries and generates each one the first time it is
 * asked for; the count in the folder name keeps sizes apart and lets a later run reuse the files.
 */
#include "bench/LargeDictionary.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "data/DictionaryStore.h"
#include "tools/DictionaryFiles.h"
#include "tools/test-glossary/TestGlossary.h"

namespace sarovin::bench {

std::vector<size_t> LargeDictionarySizes() {
  const char* setting = std::getenv("SAROVIN_BENCH_SIZES");
  std::vector<size_t> sizes;
  std::istringstream list(setting != nullptr ? setting : "2000000");
  for (std::string item; std::getline(list, item, ',');) {
    // "1000,,5000" gives two sizes; a variable set to nothing gives none, and an item that does
    // not start with a number makes std::stoul throw.
    if (!item.empty()) sizes.push_back(std::stoul(item));
  }
  return sizes;
}

std::string EnsureLargeDictionary(const std::string& scratch, size_t count) {
  const QDir dir(QString::fromStdString(scratch) + QStringLiteral("/real-words-%1").arg(count));
  // The writer moves both files into place only when both are complete.
  if (!QFile::exists(dir.filePath(QString::fromLatin1(DictionaryFileName)))) {
    std::fprintf(stderr, "writing a dictionary of %zu headwords into %s\n", count, dir.path().toLocal8Bit().constData());
    tools::WriteDictionaryFiles(test_glossary::GenerateGlossary(count, 1), dir.path());
  }
  return dir.path().toStdString();
}

}  // namespace sarovin::bench
