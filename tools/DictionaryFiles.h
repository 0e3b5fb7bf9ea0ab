#pragma once
// Writes the two files the reader needs: the headword index and the dictionary database.

#include <QString>
#include <vector>

#include "tools/Glossary.h"

namespace sarovin::tools {

// Writes allindex.idx (code page 874, CR LF after every headword) and lexova.dtb (SQLite, table
// tlex(keltext, meaning) in entry order, indexed on keltext) into the folder, making the folder if
// needed. Both are written under temporary names and renamed into place only when both are
// complete, so a failure leaves an existing pair as it was. Throws std::runtime_error on failure.
void WriteDictionaryFiles(const std::vector<GlossaryEntry>& entries, const QString& folder);

}  // namespace sarovin::tools
