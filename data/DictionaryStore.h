#pragma once
// The dictionary database: table tlex, the headword in its first column and the meaning in its
// second. The store keeps the first record of the last lookup, the only one anybody reads.

#include <QString>
#include <string_view>

#include "ThaiText.h"

namespace sarovin {

inline constexpr const char* DictionaryFileName = "lexova.dtb";

// "กกุธานที", whose entry is shown at start-up and whenever the search text is empty.
inline constexpr std::string_view DefaultHeadword = "\xA1\xA1\xD8\xB8\xD2\xB9\xB7\xD5";

// The lookups read the first record the database holds (lowest rowid) among the matching ones;
// the inner search runs on the index of keltext where the database has one.
namespace LookUpQuery {
inline constexpr const char* Exact =
    "SELECT * FROM tlex WHERE rowid = (SELECT min(rowid) FROM tlex WHERE keltext = ?)";
inline constexpr const char* Prefix =
    "SELECT * FROM tlex WHERE rowid = "
    "(SELECT min(rowid) FROM tlex WHERE keltext >= ? AND keltext < ?)";
inline constexpr const char* All = "SELECT * FROM tlex WHERE rowid = (SELECT min(rowid) FROM tlex)";
}  // namespace LookUpQuery

class DictionaryStore {
 public:
  // The file is opened on the first lookup, read-only; nothing is ever created or written.
  explicit DictionaryStore(const QString& file_name = DictionaryFileName);
  ~DictionaryStore();
  DictionaryStore(const DictionaryStore&) = delete;
  DictionaryStore& operator=(const DictionaryStore&) = delete;

  // Make the records whose headword equals, or begins with, the text the current result.
  // Both throw a Failure with the database's own message when the file cannot be opened or read.
  void LookUpExact(std::string_view text);
  void LookUpPrefix(std::string_view text);

  // The current result: whether it has a record, and the two columns of its first record
  // (both empty when it has none, a NULL value reading as empty).
  bool HasRecord() const { return has_record_; }
  const ThaiText& Headword() const { return headword_; }
  const ThaiText& Meaning() const { return meaning_; }

  bool IsOpen() const;

 private:
  void EnsureOpen();
  void RunLookUp(const QString& sql, const QVariantList& values);

  QString connection_name_;
  QString file_name_;
  bool has_record_ = false;
  ThaiText headword_;
  ThaiText meaning_;
};

}  // namespace sarovin
