/*
 * Turns a list of dictionary sources into the finished dictionary files. Each source goes through
 * the reader for its format, which hands its entries to one shared EntryCollection; the collection
 * is then sorted if needed and passed entry by entry to a DictionaryWriter. Reading ends before
 * the writer exists, so a bad source or a strict refusal leaves the folder untouched. Failures of
 * the sources and of the writing are reported in the BuildOutcome, not thrown.
 */
#include "tools/BuildDictionary.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "tools/sources/Dictd.h"
#include "tools/sources/StarDict.h"
#include "tools/sources/Tsv.h"

namespace sarovin::tools {
namespace {

// The one place that chooses the reader of a source.
SourceInfo ReadSource(const Source& source, const BuildOptions& options, const EntrySink& sink) {
  switch (source.format) {
    case SourceFormat::Tsv:
      return ReadTsv(source.file, sink);
    case SourceFormat::Csv:
      return ReadCsv(source.file, options.csv_columns, sink);
    case SourceFormat::StarDict:
      return ReadStarDict(source.file, sink);
    case SourceFormat::Dictd:
      return ReadDictd(source.file, sink);
  }
  // Reached only by a value outside the enum. This is not a SourceFailure, so it passes through
  // BuildDictionary to its caller.
  throw std::logic_error("a source format without a reader");
}

std::string LowerCase(std::string text) {
  // The unsigned char matters: tolower is undefined for negative values, which bytes above 127 can
  // be as plain char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A glossary keeps the order of its lines; every other source is in the order of its own format
// (a StarDict index's, or none), which means nothing to a reader of Thai.
bool KeepsItsOrder(const std::vector<Source>& sources, const BuildOptions& options) {
  return !options.sort &&
         std::all_of(sources.begin(), sources.end(), [](const Source& source) { return source.format == SourceFormat::Tsv; });
}

std::vector<std::string> Headings(const std::vector<Source>& sources, const std::vector<SourceInfo>& infos) {
  std::vector<std::string> headings;
  // A single source needs no headings. Otherwise infos must have one element for each source,
  // which holds because BuildDictionary returns early when a read fails.
  if (sources.size() < 2) return headings;
  for (size_t i = 0; i < sources.size(); ++i) {
    headings.push_back(infos[i].name.empty() ? sources[i].file.stem().string() : infos[i].name);
  }
  return headings;
}

// The size of the sources' files: about the most that their meanings take.
size_t SourceBytes(const std::vector<Source>& sources) {
  size_t bytes = 0;
  for (const Source& source : sources) {
    // With an error code the call does not throw; a file whose size is unknown simply adds nothing
    // to this estimate.
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(source.file, unknown);
    if (!unknown) bytes += static_cast<size_t>(size);
  }
  return bytes;
}

}  // namespace

SourceFormat FormatOfFile(const std::filesystem::path& file) {
  const std::string extension = LowerCase(file.extension().string());
  if (extension == ".ifo") return SourceFormat::StarDict;
  if (extension == ".index") return SourceFormat::Dictd;
  return extension == ".csv" ? SourceFormat::Csv : SourceFormat::Tsv;
}

std::optional<SourceFormat> FormatNamed(std::string_view name) {
  if (name == "tsv") return SourceFormat::Tsv;
  if (name == "csv") return SourceFormat::Csv;
  if (name == "stardict") return SourceFormat::StarDict;
  if (name == "dictd") return SourceFormat::Dictd;
  return std::nullopt;
}

BuildOutcome BuildDictionary(const std::vector<Source>& sources, const BuildOptions& options, const QString& folder) {
  BuildOutcome outcome;
  EntryCollection collection;
  collection.ReserveMeanings(SourceBytes(sources));
  try {
    for (uint32_t source = 0; source < sources.size(); ++source) {
      // The source's number goes in with each entry and matches its position in Headings. When a
      // reader throws, nothing is appended, so outcome.sources lists only the sources read to
      // their end.
      outcome.sources.push_back(ReadSource(sources[source], options,
                                           [&](SourceEntry&& entry) { collection.Add(std::move(entry), source); }));
    }
  } catch (const SourceFailure& failure) {
    outcome.read_failure = failure.what();
    return outcome;
  }
  outcome.left_out = collection.LeftOut();
  outcome.merged = collection.MergedCount();
  if (options.strict && collection.LeftOutCount() > 0) {
    outcome.refused_left_out = true;
    return outcome;
  }
  try {
    if (!KeepsItsOrder(sources, options)) collection.SortInThaiOrder();
    // Created inside the try because its constructor already makes the folder and temporary files.
    // If anything throws before Finish succeeds, its destructor removes them before the catch
    // runs, and headwords stays 0.
    DictionaryWriter writer(folder, options.first_record_table_from_rows);
    collection.ForEachEntry(Headings(sources, outcome.sources), [&](const GlossaryEntry& entry) { writer.Add(entry); });
    outcome.headwords = writer.Finish();
  } catch (const std::exception& failure) {
    outcome.write_failure = failure.what();
  }
  return outcome;
}

}  // namespace sarovin::tools
