#pragma once
// A StarDict dictionary, versions 2.4.2 and 3.0.0: the .ifo names it and describes the rest; the
// .idx (or .idx.gz) gives each entry's word and where its data lies in the .dict (or dictzip
// .dict.dz); a .syn, when there is one, gives further words of an entry. An entry's data is one or
// more parts, each of a type (the .ifo's sametypesequence, or a type byte before each part): the
// text types become plain text, joined by line breaks; an entry with only binary parts (pictures,
// sounds, resource files) is skipped and counted.

#include <filesystem>

#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {

// Hands on the entries in .idx order, each with its synonyms (in .syn order) after its own word.
// A file that cannot be read to its end throws SourceFailure naming the file and the entry; the
// files are checked as far as that can be done before the first entry is handed on (the .ifo, the
// whole .idx and .syn, and a compressed .dict's integrity).
SourceInfo ReadStarDict(const std::filesystem::path& ifo, const EntrySink& sink);

}  // namespace sarovin::tools
