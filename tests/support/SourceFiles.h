#pragma once
// Source dictionaries made in memory for the tests and the benchmark: StarDict and dictd files from
// a list of entries, and gzip and dictzip compression made with zlib. The bytes are returned so
// that a test can break them before it writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sarovin::fixture {

// A gzip file of the text with the dictzip chunk table in its header: each chunk of chunk_length
// bytes compressed on its own, as Debian's dictzip writes them. The header's extra field holds at
// most 32 762 chunks.
std::string Dictzipped(std::string_view text, size_t chunk_length = 58315);
// A plain gzip file of the text, one stream without chunks.
std::string Gzipped(std::string_view text);

struct StarDictSource {
  std::vector<std::pair<std::string, std::string>> entries;  // word, data as the .dict stores it
  std::vector<std::pair<std::string, uint32_t>> synonyms;    // word, entry from 0
  std::string types = "m";                                   // sametypesequence; empty for none
  std::string version = "2.4.2";                             // "3.0.0" writes 64-bit offsets
  std::string bookname = "Test dictionary";
};

struct StarDictFiles {
  std::string ifo, idx, dict;
  std::string syn;  // empty when there are no synonyms
};

// The data of each entry follows the last in the .dict; the .ifo gives the true counts and sizes.
StarDictFiles MakeStarDict(const StarDictSource& source);

struct DictdFiles {
  std::string index, dict;
};

// dictd's index and texts; each text is stored as given, the words and texts are UTF-8.
DictdFiles MakeDictd(const std::vector<std::pair<std::string, std::string>>& entries);

// A number as dictd's base 64 writes it.
std::string DictdNumber(uint64_t value);

}  // namespace sarovin::fixture
