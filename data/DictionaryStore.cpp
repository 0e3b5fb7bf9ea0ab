#include "DictionaryStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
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

}  // namespace

DictionaryStore::DictionaryStore(const QString& file_name) : connection_name_(NextConnectionName()) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_name_);
  db.setDatabaseName(file_name);
  // Read-only also keeps SQLite from creating a missing file.
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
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
