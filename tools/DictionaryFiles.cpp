#include "tools/DictionaryFiles.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

#include "data/DictionaryStore.h"
#include "data/FirstRecordTable.h"
#include "data/HeadwordIndex.h"
#include "tools/Utf8Text.h"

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

// The folders of the path that do not exist yet are made, and returned deepest first, so that
// they can be taken away again.
QStringList MakeFolder(const QString& folder) {
  QStringList missing;
  for (QString path = QDir(folder).absolutePath(); !QFileInfo::exists(path); path = QFileInfo(path).path()) {
    missing << path;
    if (QFileInfo(path).path() == path) break;
  }
  if (!QDir(folder).mkpath(QStringLiteral("."))) Fail(QStringLiteral("cannot make the folder %1").arg(folder));
  return missing;
}

void WriteBytes(QFile& file, std::string_view bytes) {
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    Fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
  }
}

// On disk before the rename, so a crash cannot leave an empty index under the real name.
void CompleteIndex(QFile& file) {
  if (!file.flush() || ::fsync(file.handle()) != 0) {
    Fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
  }
}

// Every headword, one after the other, for the first-record table: a few bytes a row.
class HeldHeadwords {
 public:
  void Add(std::string_view headword) {
    bytes_ += headword;
    ends_.push_back(bytes_.size());
  }
  size_t Count() const { return ends_.size(); }
  std::vector<std::string_view> Views() const {
    std::vector<std::string_view> views;
    views.reserve(ends_.size());
    size_t start = 0;
    for (const size_t end : ends_) {
      views.push_back(std::string_view(bytes_).substr(start, end - start));
      start = end;
    }
    return views;
  }

 private:
  std::string bytes_;
  std::vector<size_t> ends_;
};

void WriteFirstRecordTable(const QSqlDatabase& db, const std::vector<std::string_view>& headwords) {
  const std::vector<std::uint8_t> key_lengths = FirstRecordKeyLengths(headwords);
  std::vector<std::uint32_t> rows;
  for (std::uint32_t row = 0; row < key_lengths.size(); ++row) {
    if (key_lengths[row] != 0) rows.push_back(row);
  }
  const auto key = [&](std::uint32_t row) { return headwords[row].substr(0, key_lengths[row]); };
  // Keys in about the table's own order (that of UTF-8) fill its B-tree from one end, the fastest.
  std::sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
  const std::span<const SchemaObject> schema = FirstRecordTableSchema();
  Exec(db, QString::fromLatin1(schema.front().sql));
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral("INSERT INTO tlex_first(prefix, row) VALUES (?, ?)"));
  for (const std::uint32_t row : rows) {
    insert.addBindValue(ToUnicode(key(row)));
    insert.addBindValue(static_cast<qlonglong>(row) + 1);
    Exec(insert);
  }
  // The triggers come last: the rows above would set them off.
  for (const SchemaObject& object : schema.subspan(1)) Exec(db, QString::fromLatin1(object.sql));
}

}  // namespace

// Rows go in entry order, so rowid order is index order and a prefix lookup finds the entry that
// the list shows first. The index is built once after the rows, which is faster than keeping it
// up to date row by row.
struct DictionaryWriter::Files {
  Files(const QString& folder, size_t first_record_table_from_rows)
      : first_record_table_from_rows(first_record_table_from_rows),
        made_folders(MakeFolder(folder)),
        dir(folder),
        index(dir, QString::fromLatin1(HeadwordIndexFileName)),
        database(dir, QString::fromLatin1(DictionaryFileName)),
        connection(CloseForSqlite(database)),
        insert(connection.database()) {
    const QSqlDatabase db = connection.database();
    // The file is private until it is renamed into place, so a rollback journal buys nothing.
    Exec(db, QStringLiteral("PRAGMA journal_mode = OFF"));
    Exec(db, QStringLiteral("BEGIN"));
    Exec(db, QString::fromLatin1(HeadwordTableSchema()[0].sql));
    insert.prepare(QStringLiteral("INSERT INTO tlex(keltext, meaning) VALUES (?, ?)"));
  }

  // Closing a file drops the process's locks on it, SQLite's too: close ours before SQLite opens it.
  static QString CloseForSqlite(StagedFile& file) {
    file.file().close();
    return file.path();
  }

  size_t first_record_table_from_rows;
  QStringList made_folders;
  QDir dir;
  StagedFile index;
  StagedFile database;
  ScopedConnection connection;
  QSqlQuery insert;
  HeldHeadwords headwords;
  bool in_place = false;
};

DictionaryWriter::DictionaryWriter(const QString& folder, size_t first_record_table_from_rows)
    : files_(std::make_unique<Files>(folder, first_record_table_from_rows)) {}

DictionaryWriter::~DictionaryWriter() {
  if (files_->in_place) return;
  const QStringList made_folders = files_->made_folders;
  files_.reset();
  for (const QString& folder : made_folders) QDir().rmdir(folder);
}

void DictionaryWriter::Add(const GlossaryEntry& entry) {
  WriteBytes(files_->index.file(), entry.headword);
  WriteBytes(files_->index.file(), "\r\n");
  files_->insert.addBindValue(ToUnicode(entry.headword));
  files_->insert.addBindValue(Utf8Text(entry.meaning));
  Exec(files_->insert);
  files_->headwords.Add(entry.headword);
}

size_t DictionaryWriter::Finish() {
  Files& files = *files_;
  CompleteIndex(files.index.file());
  const QSqlDatabase db = files.connection.database();
  Exec(db, QString::fromLatin1(HeadwordTableSchema()[1].sql));
  if (files.headwords.Count() >= files.first_record_table_from_rows) WriteFirstRecordTable(db, files.headwords.Views());
  Exec(db, QStringLiteral("COMMIT"));
  files.insert.finish();

  // The pair changes together: when the second move fails, the first is taken back.
  files.index.MoveIntoPlace();
  try {
    files.database.MoveIntoPlace();
  } catch (const std::exception&) {
    files.index.PutOldFileBack();
    throw;
  }
  files.in_place = true;
  return files.headwords.Count();
}

void WriteDictionaryFiles(const std::vector<GlossaryEntry>& entries, const QString& folder,
                          size_t first_record_table_from_rows) {
  DictionaryWriter writer(folder, first_record_table_from_rows);
  for (const GlossaryEntry& entry : entries) writer.Add(entry);
  writer.Finish();
}

}  // namespace sarovin::tools
