#pragma once
// Scripts for the sqlite3 tool that make dictionary databases the way other programs may make them,
// unlike lexova-build. Each holds "กา" (crow) and, unless said otherwise, the default headword
// "กกุธานที" (river).

#include <string>
#include <vector>

namespace sarovin::fixture {

// Text stored as UTF-16 ("UTF-16le" or "UTF-16be"). In this order: a NULL headword (none), "กĂ"
// (other), whose little-endian bytes lie between those of "กก" and "กข", the default headword, "กา".
std::string Utf16DatabaseScript(const char* encoding);

// keltext declared with the collation, indexed by it: "Apple" (capital) before "apple" (small),
// then "ก09" (zero nine), "ก9" (nine), "ก10" (ten), the default headword, "กา".
std::string CollatedDatabaseScript(const char* collation);

// uint, which sorts runs of digits as numbers, comes with the sqlite3 tool: the program does not
// know it.
inline constexpr const char* kCollationOnlyTheToolKnows = "uint";

// Headwords NULL (none), "กา", NULL (none again); no default headword.
std::string NullHeadwordsDatabaseScript();

// A WITHOUT ROWID table whose own order (by id) is: NULL (none), "กา", the default headword; an
// index of keltext would deliver the default headword first.
std::string WithoutRowidDatabaseScript();

// tlex is a view of three columns over a table: NULL (none), "กา", the default headword.
std::string ViewDatabaseScript();

// tlex with columns of its own under the given names of the row number, each holding 'a' for "ข้าว"
// (rice) and the first "กา" (crow), NULL for the default headword and 'z' for a second "กา" (second
// crow), in this order, with an index of keltext.
std::string ShadowedRowidDatabaseScript(const std::vector<std::string>& names);

}  // namespace sarovin::fixture
