#pragma once
// The dictionary database: table tlex, the headword in its first column and the meaning in its
// second. The store keeps the first record of the last lookup, the only one anybody reads.

#include <QSqlQuery>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DictionaryFolder.h"
#include "data/FileKind.h"
#include "data/SqliteAccess.h"
#include "data/ThaiText.h"

class QSqlError;

namespace sarovin {

inline constexpr const char* DictionaryFileName = "lexova.dtb";

// "กกุธานที", whose entry is shown at start-up and whenever the search text is empty.
inline constexpr std::string_view DefaultHeadword = "\xA1\xA1\xD8\xB8\xD2\xB9\xB7\xD5";

// The most of a meaning that a lookup reads, in bytes of the database's text: a longer one is cut
// at the last whole character within it, so that no database keeps the window waiting on a
// meaning or takes its memory.
inline constexpr qsizetype kLongestMeaning = 16 * 1024 * 1024;

// The line that ends a meaning cut at kLongestMeaning, after a line end of its own.
QString CutMeaningLine();

// What the lookups must know of a database to compare its headwords exactly. lexova-build writes
// the ordinary one: a table with rowids, its text in UTF-8.
struct DatabaseShape {
  // Of the text stored: UTF-8, whose bytes sort as its characters do, or UTF-16 in either order.
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  // The columns of tlex as SELECT * gives them; the lookups read the first two, the headword and
  // the meaning. Empty where there is no table tlex.
  QStringList columns{QStringLiteral("keltext"), QStringLiteral("meaning")};
  // tlex, its index, and the first-record table of data/FirstRecordTable.h with its triggers, all
  // exactly as lexova-build makes them for a large dictionary, and nothing else on either table.
  bool first_record_table = false;
  // The name under which tlex's row number reads: the first of rowid, _rowid_ and oid that is no
  // column of tlex. Null where none reads it: a WITHOUT ROWID table, a view, or a table with
  // columns of all three names.
  const char* rowid = "rowid";
  // Whether the start of a long meaning is read where it lies, without the rest (see
  // ReadValueStart): in a table with rowids whose meaning column holds stored values. Elsewhere a
  // lookup reads the meaning whole, and only its start crosses into the program.
  bool meaning_in_place = true;
};

enum class PrefixBinding { TextAndUpperBound, LengthAndText };

// The queries of the lookups for one shape of database. Each reads the first matching record:
// the lowest rowid, or the first in the table's own order where there is no rowid.
struct LookUpQueries {
  QString exact;         // binds the text
  QString prefix;        // binds what prefix_binding says
  QString any_headword;  // the empty prefix; binds nothing
  PrefixBinding prefix_binding;
  // Where the shape has the first-record table, the candidate for a prefix of k characters (k at
  // most 40) from the longest key that the prefix begins with: at k - 1, binding the prefix's first
  // 1 to k characters. Empty for other shapes.
  std::vector<QString> first_record_candidates;
};

LookUpQueries LookUpQueriesFor(DatabaseShape shape);

// The smallest text greater than every text that begins with the non-empty prefix: with it, a
// range of UTF-8 text compared by its bytes holds exactly the texts that begin with the prefix.
QString PrefixUpperBound(QString prefix);

enum class LookUpMatch { Exact, Prefix };

// The message of a failure of the database: the database's own text, then the driver's where it
// adds something.
ThaiText DatabaseFailureMessage(const QSqlError& error);

class DictionaryStore {
 public:
  // The file is opened on the first lookup, read-only; nothing is ever created or written, neither
  // the file nor anything beside it.
  explicit DictionaryStore(const QString& file_name = DictionaryFileName);
  // The database of the folder; a failure's message names a folder the user named.
  explicit DictionaryStore(const DictionaryFolder& folder);
  ~DictionaryStore();
  DictionaryStore(const DictionaryStore&) = delete;
  DictionaryStore& operator=(const DictionaryStore&) = delete;

  // Make the records whose headword equals, or begins with, the text the current result; a NULL
  // headword matches nothing. Both throw a Failure with the database's own message when the file
  // cannot be opened or read, and one that says so when the lookup ran longer than kLookUpBound;
  // a failed lookup keeps the result before it. The file as it stands at the lookup is read: a
  // change another program made since the last lookup is seen.
  void LookUpExact(std::string_view text);
  void LookUpPrefix(std::string_view text);

  // The current result: whether it has a record, and the two columns of its first record
  // (both empty when it has none, a NULL value reading as empty). The headword is code page 874;
  // the meaning keeps every character the database holds, up to kLongestMeaning (a value that is
  // not text reads as SQLite writes it as text, the bytes of a BLOB as text of the database's
  // encoding). Meaning throws a Failure when tlex has no second column.
  bool HasRecord() const { return has_record_; }
  const ThaiText& Headword() const { return headword_; }
  const QString& Meaning() const;
  bool HasMeaningColumn() const { return has_meaning_column_; }

  bool IsOpen() const;

 private:
  // What the connection was opened on: the database file and its -wal file.
  struct Sight {
    FileSight database;
    FileSight wal;
    bool operator==(const Sight&) const = default;
  };

  void EnsureOpen();
  void Close();
  void LookUp(LookUpMatch match, std::string_view text);
  bool LookUpInFirstRecordTable(std::string_view text);
  QSqlQuery& Prepared(const QString& sql);
  QSqlQuery& RunToFirstRecord(const QString& sql, const QVariantList& values);
  void TakeFirstRecord(QSqlQuery& query);
  std::optional<QByteArray> MeaningBytes(const QSqlQuery& query) const;
  [[noreturn]] void ThrowFailure(const QSqlError& error) const;

  QString connection_name_;
  QString file_name_;
  DictionaryFolder folder_;
  LookUpQueries queries_;
  bool first_record_table_ = false;
  // Kept from one lookup to the next (a fresh one costs about as much as the lookup), until the
  // connection closes.
  std::map<QString, QSqlQuery> prepared_;
  StatementBound bound_;
  Sight opened_sight_;
  DatabaseShape shape_;  // of the database open
  bool has_record_ = false;
  bool has_meaning_column_ = true;
  ThaiText headword_;
  QString meaning_;
};

}  // namespace sarovin
