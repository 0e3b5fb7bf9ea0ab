// Any bytes as a CSV file for lexova-build. The reader must either hand on entries and count them,
// or fail with a message that names the file and a line within it; every entry must be UTF-8, have
// one word and a place in record order within the file, and read back the same when written out
// again as CSV.

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tools/Utf8Text.h"
#include "tools/sources/Csv.h"

namespace sarovin::fuzz {
namespace {

constexpr std::string_view kFile = "fuzz.csv";

struct Read {
  std::vector<tools::SourceEntry> entries;
  bool failed = false;
  std::string failure;
};

Read ReadText(std::string_view text, const tools::CsvColumns& columns) {
  Read read;
  try {
    const tools::SourceInfo info = tools::ReadCsvText(text, kFile, columns, [&](tools::SourceEntry&& entry) {
      read.entries.push_back(std::move(entry));
    });
    Require(info.entries == read.entries.size(), "the count is the entries handed on");
  } catch (const tools::SourceFailure& failure) {
    read.failed = true;
    read.failure = failure.what();
  }
  return read;
}

// The line a place or a message names: "fuzz.csv:LINE" and what follows.
size_t LineOf(std::string_view place) {
  Require(place.starts_with(std::string(kFile) + ":"), "a place names the file");
  place.remove_prefix(kFile.size() + 1);
  size_t line = 0;
  size_t digits = 0;
  for (; digits < place.size() && place[digits] >= '0' && place[digits] <= '9'; ++digits) {
    line = line * 10 + static_cast<size_t>(place[digits] - '0');
  }
  Require(digits > 0 && line > 0, "a place names a line");
  return line;
}

size_t LineCount(std::string_view text) {
  size_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  }
  return lines;
}

bool IsUtf8(std::string_view bytes) {
  bool valid = false;
  tools::Utf8Text(bytes, &valid);
  return valid;
}

std::string Quoted(std::string_view field) {
  std::string quoted = "\"";
  for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string WrittenOut(const std::vector<tools::SourceEntry>& entries) {
  std::string csv = "headword,meaning\r\n";
  for (const tools::SourceEntry& entry : entries) csv += Quoted(entry.words.front()) + "," + Quoted(entry.meaning) + "\r\n";
  return csv;
}

void CheckEntries(const Read& read, size_t lines) {
  size_t previous_line = 1;  // the header's, at the least
  for (const tools::SourceEntry& entry : read.entries) {
    Require(entry.words.size() == 1, "one word an entry");
    Require(IsUtf8(entry.words.front()) && IsUtf8(entry.meaning), "the text is UTF-8");
    Require(entry.words.front().find('\r') == std::string::npos && entry.meaning.find('\r') == std::string::npos,
            "a line break is '\\n'");
    const size_t line = LineOf(entry.place);
    Require(line > previous_line && line <= lines, "places in record order, within the file");
    previous_line = line;
  }
}

void CheckReadsBack(const Read& read) {
  const Read again = ReadText(WrittenOut(read.entries), {});
  Require(!again.failed && again.entries.size() == read.entries.size(), "the entries written out read back");
  for (size_t i = 0; i < read.entries.size(); ++i) {
    Require(again.entries[i].words == read.entries[i].words && again.entries[i].meaning == read.entries[i].meaning,
            "the entries read back the same");
  }
}

}  // namespace
}  // namespace sarovin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The columns found from the header's names, or given by number.
  for (const sarovin::tools::CsvColumns& columns : {sarovin::tools::CsvColumns{}, sarovin::tools::CsvColumns{"2", "1"}}) {
    const Read read = ReadText(text, columns);
    if (read.failed) {
      Require(read.entries.empty() || LineOf(read.failure) >= LineOf(read.entries.back().place),
              "a failure comes after the entries before it");
      Require(LineOf(read.failure) <= LineCount(text), "a failure names a line within the file");
      continue;
    }
    CheckEntries(read, LineCount(text));
    CheckReadsBack(read);
  }
  return 0;
}
