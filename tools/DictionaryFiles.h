#pragma once
// Writes the two files the reader needs: the headword index and the dictionary database.

#include <QString>
#include <memory>
#include <vector>

#include "tools/Glossary.h"

namespace sarovin::tools {

// Writes allindex.idx (code page 874, CR LF after every headword) and lexova.dtb (SQLite, table
// tlex(keltext, meaning) in entry order, both TEXT, the meaning in any Unicode; indexed on keltext;
// past 4359 rows also the table tlex_first of data/FirstRecordTable.h) into the folder, making the folder if needed. Entries are
// written as they come, so that only the headwords are held. Both files are written under
// temporary names and renamed into place only when both are complete, so a failure leaves an
// existing pair as it was. Every call throws std::runtime_error on failure.
class DictionaryWriter {
 public:
  // Up to 4359 rows, the size the dictionary had when its index was a table of that many slots, a
  // prefix lookup that visits every row of its range takes well under a millisecond, and such a
  // dictionary keeps exactly the files it always had. Past it the range of a short prefix grows with
  // the dictionary, and the first-record table answers in a few point lookups instead. (Tests give
  // a smaller count, to try the table on small dictionaries.)
  static constexpr size_t kFirstRecordTableFromRows = 4360;

  explicit DictionaryWriter(const QString& folder, size_t first_record_table_from_rows = kFirstRecordTableFromRows);
  // Unless Finish has put the files into place: removes what was written, and the folders made.
  ~DictionaryWriter();
  DictionaryWriter(const DictionaryWriter&) = delete;
  DictionaryWriter& operator=(const DictionaryWriter&) = delete;

  void Add(const GlossaryEntry& entry);
  // Completes both files and puts them into place; returns the number of entries.
  size_t Finish();

 private:
  struct Files;
  std::unique_ptr<Files> files_;
};

// All entries at once, through a DictionaryWriter.
void WriteDictionaryFiles(const std::vector<GlossaryEntry>& entries, const QString& folder,
                          size_t first_record_table_from_rows = DictionaryWriter::kFirstRecordTableFromRows);

}  // namespace sarovin::tools
