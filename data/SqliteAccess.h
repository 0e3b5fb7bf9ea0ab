#pragma once
// What the store asks of SQLite itself, below Qt SQL: a bound on the time a lookup may take, the
// start of a long value without the rest, and a connection that can change nothing in the folder.

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <optional>

#include "data/ThaiText.h"

struct sqlite3_vfs;

namespace sarovin {

// A lookup that runs longer than this is ended. A lookup takes a tenth of a millisecond on the
// sample dictionary; on a million records, 0.13 s through the index of keltext and 0.5 s where no
// index serves it. A second ends only what no dictionary needs, such as a view without end, and
// keeps the window's wait short.
inline constexpr std::chrono::milliseconds kLookUpBound{1000};

// Ends every statement of a connection that runs past its deadline; SQLite then fails the
// statement as interrupted, and the connection goes on working.
class StatementBound {
 public:
  StatementBound() = default;
  StatementBound(const StatementBound&) = delete;
  StatementBound& operator=(const StatementBound&) = delete;

  // Watches the statements of the open connection from now on.
  void Watch(const QSqlDatabase& db);
  // The statements from now until the next Start must end within the bound.
  void Start(std::chrono::milliseconds bound);
  // Whether a statement since the last Start was ended by the bound.
  bool Ended() const { return ended_; }

 private:
  static int Check(void* self);

  std::chrono::steady_clock::time_point deadline_;
  bool ended_ = false;
};

// The first `most` bytes of a text or BLOB value in a table with rowids of the main database, in
// the database's encoding, read through SQLite's incremental I/O: no further into the value, so
// that the start of a value of a hundred megabytes costs what the start of a short one does (a
// query reads the whole value before it gives any of it). Throws a Failure with SQLite's message
// where the value cannot be read so.
QByteArray ReadValueStart(const QSqlDatabase& db, const char* table, const QString& column, qint64 rowid,
                          qsizetype most);

// A SQLite library by its version and the source it was built from (the check-in's date and hash).
struct SqliteLibrary {
  QString version;    // "3.40.1"
  QString source_id;  // "2022-12-28 14:03:47 df5c253c..."
  bool operator==(const SqliteLibrary&) const = default;
};

// The library the program links, whose calls the store makes on the driver's handle.
SqliteLibrary ProgramsSqliteLibrary();
// The library that Qt's SQLite driver runs the open connection on, as its SQL reports it.
SqliteLibrary DriversSqliteLibrary(const QSqlDatabase& db);
// The message when they differ: the program's calls on the driver's handles (the lookup's time
// bound, the calls that keep SQLite from writing) would then reach a library that does not own
// them. None when they are the same.
std::optional<ThaiText> SqliteLibraryMismatch(const SqliteLibrary& drivers, const SqliteLibrary& programs);

// While it lives, SQLite, which reads through its own calls of the system, opens no file that is
// not there (it would make a -wal file it cannot use), opens none that is not a regular file or a
// folder without waiting (a named pipe waits for a writer), and changes no file's owner or mode:
// run by root, it gives each journal, -wal and -shm file it opens to the owner of the database,
// and it sets the mode of an empty one to the database's. The program has one thread, so the
// calls are SQLite's own again as soon as the store is done with it.
class OnlyReadingFiles {
 public:
  OnlyReadingFiles();
  ~OnlyReadingFiles();
  OnlyReadingFiles(const OnlyReadingFiles&) = delete;
  OnlyReadingFiles& operator=(const OnlyReadingFiles&) = delete;

 private:
  void GiveCallsBack();

  sqlite3_vfs& vfs_;
};

}  // namespace sarovin
