#include "DictionaryStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QVariant>
#include <atomic>

#include "Failure.h"

namespace sarovin {
namespace {

QString NextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("lexova-%1").arg(counter++);
}

[[noreturn]] void ThrowDatabaseError(const QSqlError& error) { throw Failure(ToThai(error.text())); }

// The smallest text greater than every text that begins with the prefix. Text from code page 874
// holds only characters below U+FFFF outside the surrogates, so raising the last one is enough;
// with the BINARY collation the pair of bounds then selects an exact prefix from the index.
QString PrefixUpperBound(QString prefix) {
  QChar& last = prefix.back();
  last = QChar(static_cast<char16_t>(last.unicode() + 1));
  return prefix;
}

// Bytes 18 and 19 of the header, the format versions for writing and reading, are 2 in WAL mode.
bool IsWalModeDatabase(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(20);
  return header.size() == 20 && header.startsWith(QByteArrayView("SQLite format 3", 16)) &&
         (header[18] == 2 || header[19] == 2);
}

// SQLite makes the -wal and -shm files beside a WAL-mode database even for a read-only connection;
// told that the file cannot change, it reads the file alone. Changes still waiting in another
// program's -wal file are then not seen.
QString ImmutableFileUri(const QString& file_name) {
  return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file_name, "/")) +
         QStringLiteral("?immutable=1");
}

}  // namespace

DictionaryStore::DictionaryStore(const QString& file_name)
    : connection_name_(NextConnectionName()), file_name_(file_name) {
  QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_name_);
}

DictionaryStore::~DictionaryStore() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_name_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connection_name_);
}

bool DictionaryStore::IsOpen() const { return QSqlDatabase::database(connection_name_, false).isOpen(); }

void DictionaryStore::EnsureOpen() {
  QSqlDatabase db = QSqlDatabase::database(connection_name_, false);
  if (db.isOpen()) return;
  const bool wal_mode = IsWalModeDatabase(file_name_);
  db.setDatabaseName(wal_mode ? ImmutableFileUri(file_name_) : file_name_);
  // Read-only also keeps SQLite from creating a missing file.
  db.setConnectOptions(wal_mode ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")
                                : QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (!db.open()) ThrowDatabaseError(db.lastError());
}

void DictionaryStore::LookUpExact(std::string_view text) {
  RunLookUp(QString::fromLatin1(LookUpQuery::Exact), {ToUnicode(text)});
}

void DictionaryStore::LookUpPrefix(std::string_view text) {
  if (text.empty()) {
    RunLookUp(QString::fromLatin1(LookUpQuery::All), {});
    return;
  }
  const QString prefix = ToUnicode(text);
  RunLookUp(QString::fromLatin1(LookUpQuery::Prefix), {prefix, PrefixUpperBound(prefix)});
}

// The values are always bound, never pasted into the query text.
void DictionaryStore::RunLookUp(const QString& sql, const QVariantList& values) {
  EnsureOpen();
  QSqlQuery query(QSqlDatabase::database(connection_name_, false));
  if (!query.prepare(sql)) ThrowDatabaseError(query.lastError());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) ThrowDatabaseError(query.lastError());
  if (query.record().count() < 2) {
    throw Failure("The table tlex of the dictionary database has no meaning column");
  }
  has_record_ = query.next();
  if (!has_record_ && query.lastError().isValid()) ThrowDatabaseError(query.lastError());
  headword_ = has_record_ ? ToThai(query.value(0).toString()) : ThaiText();
  meaning_ = has_record_ ? ToThai(query.value(1).toString()) : ThaiText();
}

}  // namespace sarovin
