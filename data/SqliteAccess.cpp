/*
 * Calls the SQLite C library directly on a connection that Qt opened. HandleOf takes the raw
 * handle out of the driver, for the progress handler that ends late statements and for the reading
 * of a value's first bytes. The two version queries and their comparison tell whether the driver
 * and these calls share one library. Apart from any connection, OnlyReadingFiles swaps entries in
 * the default VFS's table of system calls, which holds for the whole process until its destructor
 * puts them back.
 */
#include "data/SqliteAccess.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <utility>

#include "data/Failure.h"
#include "data/FileKind.h"

namespace sarovin {
namespace {

sqlite3* HandleOf(const QSqlDatabase& db) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
    throw Failure("The database driver is not SQLite's");
  }
  // The QVariant holds the pointer itself, so constData() is the address of a sqlite3*; the type
  // name checked above is what makes this cast valid.
  return *static_cast<sqlite3* const*>(handle.constData());
}

// Every instruction of a statement counts; a check after this many of them costs nothing that
// shows, and comes many times a millisecond.
constexpr int kInstructionsBetweenChecks = 1000;

int OpenWithoutCreatingOrWaiting(const char* path, int flags, int mode) {
  // With O_NONBLOCK, opening a pipe to read returns at once instead of waiting for a writer.
  const int fd = ::open(path, (flags & ~O_CREAT) | O_NONBLOCK, mode);
  if (fd < 0) return fd;
  struct stat info {};
  // Checked on the descriptor, not the path, so the file judged is the one that was opened.
  if (::fstat(fd, &info) == 0 && SpecialFileKind(info.st_mode) != nullptr) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = ENXIO;
    return -1;
  }
  return fd;
}

// Returning 0 reports success, so SQLite carries on as if the change had been made.
int KeepOwner(int, uid_t, gid_t) { return 0; }
int KeepMode(int, mode_t) { return 0; }

// The names are those of the unix VFS's table of system calls.
const std::pair<const char*, sqlite3_syscall_ptr> kReadingCalls[] = {
    {"open", reinterpret_cast<sqlite3_syscall_ptr>(&OpenWithoutCreatingOrWaiting)},
    {"fchown", reinterpret_cast<sqlite3_syscall_ptr>(&KeepOwner)},
    {"fchmod", reinterpret_cast<sqlite3_syscall_ptr>(&KeepMode)},
};

sqlite3_vfs& FileSystem() {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  // xSetSystemCall is a member of the VFS structure only from its version 3 on.
  if (vfs == nullptr || vfs->iVersion < 3) throw Failure("SQLite's calls of the file system cannot be set");
  return *vfs;
}

void SetCall(sqlite3_vfs& vfs, const char* name, sqlite3_syscall_ptr call) {
  if (vfs.xSetSystemCall(&vfs, name, call) != SQLITE_OK) {
    throw Failure(std::string("SQLite's call ") + name + " cannot be set");
  }
}

}  // namespace

SqliteLibrary ProgramsSqliteLibrary() {
  return {.version = QString::fromLatin1(sqlite3_libversion()), .source_id = QString::fromLatin1(sqlite3_sourceid())};
}

SqliteLibrary DriversSqliteLibrary(const QSqlDatabase& db) {
  QSqlQuery query(db);
  // Asked in SQL because the statement runs inside the driver's library, while a direct call would
  // reach the one linked here.
  if (!query.exec(QStringLiteral("SELECT sqlite_version(), sqlite_source_id()")) || !query.next()) {
    throw Failure(ToThai(query.lastError().text()));
  }
  return {.version = query.value(0).toString(), .source_id = query.value(1).toString()};
}

std::optional<ThaiText> SqliteLibraryMismatch(const SqliteLibrary& drivers, const SqliteLibrary& programs) {
  if (drivers == programs) return std::nullopt;
  return ToThai(QStringLiteral("Qt's SQLite driver runs on SQLite %1 (%2) but the program on SQLite %3 (%4); both must "
                               "use the same libsqlite3")
                    .arg(drivers.version, drivers.source_id, programs.version, programs.source_id));
}

void StatementBound::Watch(const QSqlDatabase& db) {
  // SQLite keeps this pointer, so the object must outlive the connection's statements. Start has
  // to come before the first of them, as the deadline is otherwise the clock's epoch.
  sqlite3_progress_handler(HandleOf(db), kInstructionsBetweenChecks, &StatementBound::Check, this);
}

void StatementBound::Start(std::chrono::milliseconds bound) {
  deadline_ = std::chrono::steady_clock::now() + bound;
  ended_ = false;
}

int StatementBound::Check(void* self) {
  auto& bound = *static_cast<StatementBound*>(self);
  if (std::chrono::steady_clock::now() < bound.deadline_) return 0;
  bound.ended_ = true;
  // A nonzero result makes SQLite interrupt the running statement; ended_ lets the caller tell
  // this from other errors.
  return 1;
}

QByteArray ReadValueStart(const QSqlDatabase& db, const char* table, const QString& column, qint64 rowid,
                          qsizetype most) {
  sqlite3* handle = HandleOf(db);
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(handle, "main", table, column.toUtf8().constData(), rowid, 0, &blob) != SQLITE_OK) {
    // The message is taken before the close, which may replace the connection's last error.
    const ThaiText message = ThaiFromUtf8(sqlite3_errmsg(handle));
    sqlite3_blob_close(blob);
    throw Failure(message);
  }
  // A read past the value's end fails, so the shorter length counts: with most at 100, a value of
  // 5 bytes gives 5 and one of 5000 gives 100.
  const int length = static_cast<int>(std::min<qsizetype>(sqlite3_blob_bytes(blob), most));
  QByteArray bytes(length, Qt::Uninitialized);
  const int read = sqlite3_blob_read(blob, bytes.data(), length, 0);
  sqlite3_blob_close(blob);
  if (read != SQLITE_OK) throw Failure(ThaiFromUtf8(sqlite3_errstr(read)));
  return bytes;
}

OnlyReadingFiles::OnlyReadingFiles() : vfs_(FileSystem()) {
  try {
    for (const auto& [name, call] : kReadingCalls) SetCall(vfs_, name, call);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the calls already replaced are given
    // back here.
    GiveCallsBack();
    throw;
  }
}

OnlyReadingFiles::~OnlyReadingFiles() { GiveCallsBack(); }

// Setting a call to null gives SQLite its own back.
void OnlyReadingFiles::GiveCallsBack() {
  for (const auto& [name, call] : kReadingCalls) vfs_.xSetSystemCall(&vfs_, name, nullptr);
}

}  // namespace sarovin
