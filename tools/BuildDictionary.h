#pragma once
// lexova-build's work: the sources read into one collection of headwords, then written into the
// two dictionary files.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/DictionaryFiles.h"
#include "tools/EntryCollection.h"
#include "tools/sources/Csv.h"

namespace sarovin::tools {

enum class SourceFormat { Tsv, Csv, StarDict, Dictd };

// The format a file's name tells: .csv is CSV; any other is a glossary (TSV).
SourceFormat FormatOfFile(const std::filesystem::path& file);
// The format named on the command line ("csv", "tsv"), if it is one.
std::optional<SourceFormat> FormatNamed(std::string_view name);

struct Source {
  std::filesystem::path file;
  SourceFormat format;
};

struct BuildOptions {
  CsvColumns csv_columns;
  bool sort = false;    // a glossary (TSV) too in Thai order, not in the order of its lines
  bool strict = false;  // a word left out is an error
  size_t first_record_table_from_rows = DictionaryWriter::kFirstRecordTableFromRows;
};

struct BuildOutcome {
  std::optional<std::string> read_failure;   // a source is bad: the message names the file and the entry
  std::optional<std::string> write_failure;  // the input was good, the files could not be written
  bool refused_left_out = false;             // strict, and words were left out: nothing was written
  std::array<LeftOutWords, kLeftOutReasons> left_out;
  std::vector<SourceInfo> sources;           // of those read, in order
  size_t headwords = 0;                      // written
  size_t merged = 0;                         // words that joined a headword already there
};

// Reads every source, in order, before anything is written, so that bad input writes nothing.
// The headwords come in Thai dictionary order, unless every source is a glossary (TSV) and the
// options do not ask to sort: then in the order of the lines. With several sources each meaning is
// headed by its source's name (its own, or its file's name without the extension).
BuildOutcome BuildDictionary(const std::vector<Source>& sources, const BuildOptions& options, const QString& folder);

}  // namespace sarovin::tools
