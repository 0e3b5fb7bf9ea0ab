#pragma once
// A dictd dictionary: the .index lists each entry as "word TAB offset TAB length" (the numbers in
// dictd's base 64, digits A-Z a-z 0-9 + /; a fourth field, when there, is the word as written
// before dictfmt folded it), and the .dict or dictzip .dict.dz beside it holds the texts. The
// entries whose word starts with "00-database-" (or "00database", the older form) describe the
// dictionary rather than hold words: 00-database-short gives its name.

#include <filesystem>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// Hands on the entries in .index order, each text as stored but for the white space at its end
// (dictd's texts mostly start with the headword's own line). A file that cannot be read to its end
// throws SourceFailure naming the file and the line.
SourceInfo ReadDictd(const std::filesystem::path& index, const EntrySink& sink);

}  // namespace sarovin::tools
