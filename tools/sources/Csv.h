#pragma once
// A CSV file as spreadsheets save it: fields between commas, a field in double quotes when it holds
// a comma, a quote (written twice) or a line break; records end with CR LF or LF; UTF-8, with or
// without a byte order mark. The first record is the header, which names the columns.

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// Which columns hold the headword and the meaning: a column's number, counted from 1, or a name
// in the header (without regard to case or to spaces around it). An empty one is found from the
// header: the first column named by one of the names below.
struct CsvColumns {
  std::string headword;
  std::string meaning;
};

inline constexpr std::string_view kHeadwordColumnNames[] = {"headword", "word", "term", "thai", "คำ", "คำศัพท์", "ศัพท์"};
inline constexpr std::string_view kMeaningColumnNames[] = {"meaning", "definition", "translation", "english", "ความหมาย", "คำแปล"};

// Hands on one entry a record after the header, in file order, each placed at the line its record
// starts on ("words.csv:12"); a line break in a quoted meaning becomes '\n'. Blank lines are
// skipped. Throws SourceFailure, naming the file and the line, when the file cannot be read, is not
// CSV (a quote left open, text after a closing quote), is not UTF-8, names no column the options or
// the names above find, or has a record too short to hold both columns.
SourceInfo ReadCsv(const std::filesystem::path& file, const CsvColumns& columns, const EntrySink& sink);

// The same on text held in memory, its places named after `file`.
SourceInfo ReadCsvText(std::string_view text, const std::filesystem::path& file, const CsvColumns& columns,
                       const EntrySink& sink);

}  // namespace sarovin::tools
