#include "tools/DictionaryFiles.h"

#include <unistd.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"

namespace sarovin::tools {
namespace {

[[noreturn]] void Fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

void Rename(const QString& from, const QString& to) {
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
  if (error) Fail(QStringLiteral("cannot rename %1 to %2: %3").arg(from, to, QString::fromStdString(error.message())));
}

// A new file under a hidden temporary name beside its final name, removed again unless it is
// moved into place. Once moved, the old file stays reachable until this object ends, so that the
// move can be taken back.
class StagedFile {
 public:
  StagedFile(const QDir& folder, const QString& final_name)
      : file_(folder.filePath(QLatin1Char('.') + final_name + QStringLiteral(".XXXXXX"))),
        final_path_(folder.filePath(final_name)) {
    if (!file_.open()) Fail(QStringLiteral("cannot create a file in %1: %2").arg(folder.path(), file_.errorString()));
    path_ = file_.fileName();  // asking for the name makes sure the file has one
    // Temporary files are private to their owner; the dictionary is for every user to read.
    if (!file_.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther)) {
      Fail(QStringLiteral("cannot set the permissions of %1: %2").arg(path_, file_.errorString()));
    }
  }

  ~StagedFile() {
    if (!old_copy_.isEmpty()) QFile::remove(old_copy_);
  }

  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  QFile& file() { return file_; }
  const QString& path() const { return path_; }

  // rename(2) replaces the old file in one step: a reader sees the old file or the new one.
  void MoveIntoPlace() {
    file_.close();
    KeepOldFile();
    Rename(path_, final_path_);
    file_.setAutoRemove(false);
  }

  // Undoes MoveIntoPlace: the old file is back under the final name, or there is none again.
  void PutOldFileBack() {
    if (old_copy_.isEmpty()) {
      QFile::remove(final_path_);
      return;
    }
    Rename(old_copy_, final_path_);
    old_copy_.clear();
  }

 private:
  // A hard link costs no copy and survives the rename over the final name.
  void KeepOldFile() {
    const QString copy = path_ + QStringLiteral(".old");
    if (::link(QFile::encodeName(final_path_).constData(), QFile::encodeName(copy).constData()) == 0) {
      old_copy_ = copy;
    } else if (errno != ENOENT) {
      Fail(QStringLiteral("cannot replace %1: %2").arg(final_path_, QString::fromLocal8Bit(std::strerror(errno))));
    }
  }

  QTemporaryFile file_;
  QString path_;
  QString final_path_;
  QString old_copy_;
};

void WriteIndex(QFile& file, const std::vector<GlossaryEntry>& entries) {
  QByteArray bytes;
  for (const GlossaryEntry& entry : entries) {
    bytes.append(entry.headword.data(), static_cast<qsizetype>(entry.headword.size()));
    bytes.append("\r\n");
  }
  // On disk before the rename, so a crash cannot leave an empty index under the real name.
  if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
    Fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
  }
}

// A connection of its own, removed again however the writing ends.
class ScopedConnection {
 public:
  explicit ScopedConnection(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(file);
    if (!db.open()) Fail(QStringLiteral("cannot open %1: %2").arg(file, db.lastError().text()));
  }
  ~ScopedConnection() {
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;

  QSqlDatabase database() const { return QSqlDatabase::database(kName, false); }

 private:
  static inline const QString kName = QStringLiteral("lexova-build");
};

void Exec(QSqlQuery& query) {
  if (!query.exec()) Fail(QStringLiteral("cannot write the database: %1").arg(query.lastError().text()));
}

void Exec(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  query.prepare(sql);
  Exec(query);
}

// Rows go in entry order, so rowid order is index order and a prefix lookup finds the entry that
// the list shows first. The index is built once after the rows, which is faster than keeping it
// up to date row by row.
void WriteDatabase(const QString& file, const std::vector<GlossaryEntry>& entries) {
  const ScopedConnection connection(file);
  const QSqlDatabase db = connection.database();
  // The file is private until it is renamed into place, so a rollback journal buys nothing.
  Exec(db, QStringLiteral("PRAGMA journal_mode = OFF"));
  Exec(db, QStringLiteral("BEGIN"));
  Exec(db, QStringLiteral("CREATE TABLE tlex(keltext TEXT, meaning TEXT)"));
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral("INSERT INTO tlex(keltext, meaning) VALUES (?, ?)"));
  for (const GlossaryEntry& entry : entries) {
    insert.addBindValue(ToUnicode(entry.headword));
    insert.addBindValue(ToUnicode(entry.meaning));
    Exec(insert);
  }
  Exec(db, QStringLiteral("CREATE INDEX tlex_keltext ON tlex(keltext)"));
  Exec(db, QStringLiteral("COMMIT"));
}

}  // namespace

void WriteDictionaryFiles(const std::vector<GlossaryEntry>& entries, const QString& folder) {
  const QDir dir(folder);
  if (!dir.mkpath(QStringLiteral("."))) Fail(QStringLiteral("cannot make the folder %1").arg(folder));

  StagedFile index(dir, QString::fromLatin1(HeadwordIndexFileName));
  WriteIndex(index.file(), entries);

  StagedFile database(dir, QString::fromLatin1(DictionaryFileName));
  // Closing a file drops the process's locks on it, SQLite's too: close ours before SQLite opens it.
  database.file().close();
  WriteDatabase(database.path(), entries);

  // The pair changes together: when the second move fails, the first is taken back.
  index.MoveIntoPlace();
  try {
    database.MoveIntoPlace();
  } catch (const std::exception&) {
    index.PutOldFileBack();
    throw;
  }
}

}  // namespace sarovin::tools
