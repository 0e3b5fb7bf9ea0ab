#pragma once
// The first record of a prefix in a large dictionary, found without visiting every record that
// begins with it. With the rows in rowid order, let L(h) be the longest common prefix (in bytes of
// code page 874, one a character) of row h's headword with any earlier row's. Row h is then the
// first record of exactly the prefixes of its headword of lengths L(h)+1 to its whole length, so
// lexova-build writes, for every row that is first for some prefix, the shortest of them (these
// keys are distinct) into the table tlex_first. The first record of a text p is the row of the
// longest key that p begins with, provided that row's headword begins with p; when it does not, no
// row begins with p. Triggers empty tlex_first at any change of tlex or of tlex_first itself, so a
// database that another program changed after the build never answers from a stale table.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sarovin {

// A database object as sqlite_schema holds it; the SQL text is kept exactly as it was written.
struct SchemaObject {
  const char* type;
  const char* name;
  const char* table;
  const char* sql;
};

// tlex and its index on keltext, as lexova-build makes them.
std::span<const SchemaObject> HeadwordTableSchema();

// tlex_first(prefix, row), then the triggers that empty it, in the order they are made: the
// triggers come once the table is filled.
std::span<const SchemaObject> FirstRecordTableSchema();

// For every row (headwords in rowid order, row 1 first) the length of its key in tlex_first, or 0
// where the row is first for no prefix: its headword is empty or repeats the whole of an earlier
// row's beginning. O(n log n) for the sort of the headwords, and O(n) beside it.
std::vector<std::uint8_t> FirstRecordKeyLengths(const std::vector<std::string_view>& headwords);

}  // namespace sarovin
