#pragma once
// A glossary file (tools/Glossary.h): UTF-8, the headword, a TAB, the meaning, one entry a line.

#include <filesystem>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// Hands on the file's entries in line order, each placed at its line ("words.tsv:12"). The file is
// read to its end so that every bad line is found; then SourceFailure lists them all, one a line.
SourceInfo ReadTsv(const std::filesystem::path& file, const EntrySink& sink);

}  // namespace sarovin::tools
