#pragma once
// The groups of figures; each registers its figures with AddFigure.

#include <string>

namespace sarovin::bench {

struct BenchFolders {
  std::string sample;   // holds allindex.idx and lexova.dtb of the bundled sample
  std::string scratch;  // keeps the generated large database between runs
};

void AddIndexLoadFigures(const BenchFolders& folders);
void AddPrefixRefreshFigures(const BenchFolders& folders);
void AddNearMatchFigures(const BenchFolders& folders);
void AddStoreFigures(const BenchFolders& folders);
// lexova-build on a generated glossary, written into the scratch folder.
void AddBuildFigures(const BenchFolders& folders);
// lexova-build's StarDict reader on a generated dictionary, written into the scratch folder.
void AddSourceFigures(const BenchFolders& folders);
// Needs a QApplication; the sample folder becomes the working directory.
void AddWindowFigures(const BenchFolders& folders);
// Starts a speech-dispatcher of its own.
void AddListenFigures(const BenchFolders& folders);
// Long meanings, a long headword, a history of long headwords.
void AddLongTextFigures(const BenchFolders& folders);
// The reading the headword box shows.
void AddReadingFigures(const BenchFolders& folders);
// Each figure on the large dictionaries of LargeDictionarySizes() beside the same on the sample.
void AddGrowthFigures(const BenchFolders& folders);

}  // namespace sarovin::bench
