#pragma once
// lexova-build's work: a glossary read a line at a time into the two dictionary files.

#include <QIODevice>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "tools/Glossary.h"

namespace sarovin::tools {

struct BuildOutcome {
  std::vector<GlossaryError> errors;         // every bad line; then nothing was written
  std::optional<std::string> read_failure;   // the input could not be read to its end
  std::optional<std::string> write_failure;  // the input was good, the files could not be written
  size_t entries = 0;                        // written
};

// Entries go to a DictionaryWriter as they are read; from the first bad line on nothing is
// written, and the rest is read only to report every bad line. A failure to write is reported once
// the whole input is known to be good, so bad input is always reported as such.
BuildOutcome BuildDictionary(QIODevice& glossary, const QString& folder);

}  // namespace sarovin::tools
