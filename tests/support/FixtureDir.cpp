/*
 * Fills a temporary folder with small files and SQLite databases, and sums up a folder as text so
 * that two states of it can be compared. Databases come by two routes: through Qt's SQL module, on
 * a connection opened and removed for each call, or through the sqlite3 tool run as a child
 * process. The tool also serves as an outside writer that holds its transaction until told to end.
 * A file or database that cannot be made is reported by throwing std::runtime_error.
 */
#include "tests/support/FixtureDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

namespace sarovin::fixture {
namespace {

// Runs the work on a writable connection of its own, closed again before returning.
template <typename Work>
void WithDatabase(const std::string& file, Work&& work) {
  // The name is fixed, so work must not call WithDatabase again: the inner connection would
  // replace this one.
  const QString name = QStringLiteral("fixture-writer");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(file));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    work(db);
    db.close();
  }
  // Qt wants no handle or query left on a connection that is removed: db ended with the block
  // above, and the queries end inside work.
  QSqlDatabase::removeDatabase(name);
}

void Exec(QSqlQuery& query) {
  if (!query.exec()) throw std::runtime_error(query.lastError().text().toStdString());
}

}  // namespace

// Members are initialised in the order of their declaration, so dir_ must stay declared before
// path_.
FixtureDir::FixtureDir() : path_(dir_.path().toStdString()) {
  if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

std::string FixtureDir::Path(std::string_view name) const { return path_ + "/" + std::string(name); }

std::string FixtureDir::WriteFile(std::string_view name, std::string_view bytes) const {
  const std::string file = Path(name);
  QFile out(QString::fromStdString(file));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    throw std::runtime_error("cannot write " + file);
  }
  return file;
}

std::string FixtureDir::WriteDictionary(std::string_view name, const std::vector<DictionaryRow>& rows) const {
  const std::string file = Path(name);
  WithDatabase(file, [&](QSqlDatabase& db) {
    QSqlQuery query(db);
    // BEGIN comes last, so that all the rows go in under one transaction: 1000 rows cost one
    // commit, not 1000.
    for (const char* sql : {"CREATE TABLE tlex(keltext TEXT, meaning TEXT)",
                            "CREATE INDEX tlex_keltext ON tlex(keltext)", "BEGIN"}) {
      query.prepare(QString::fromLatin1(sql));
      Exec(query);
    }
    query.prepare(QStringLiteral("INSERT INTO tlex VALUES (?, ?)"));
    for (const DictionaryRow& row : rows) {
      query.addBindValue(QString::fromStdString(row.headword));
      // A null variant of string type is stored as SQL NULL, which an empty meaning is not.
      query.addBindValue(row.meaning ? QVariant(QString::fromStdString(*row.meaning))
                                     : QVariant(QMetaType::fromType<QString>()));
      Exec(query);
    }
    query.prepare(QStringLiteral("COMMIT"));
    Exec(query);
  });
  return file;
}

void FixtureDir::ExecSql(std::string_view name, const std::vector<std::string>& statements) const {
  WithDatabase(Path(name), [&](QSqlDatabase& db) {
    QSqlQuery query(db);
    // Each entry holds a single statement, since prepare takes one at a time. The first failure
    // throws; what earlier entries did stays, unless the list opened a transaction itself.
    for (const std::string& sql : statements) {
      query.prepare(QString::fromStdString(sql));
      Exec(query);
    }
  });
}

std::string FixtureDir::RunSqliteTool(std::string_view name, const std::string& script) const {
  const std::string file = Path(name);
  QProcess tool;
  tool.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QString::fromStdString(file)});
  tool.write(script.data(), static_cast<qint64>(script.size()));
  // The tool reads its script to the end of input; with the channel left open it would wait for
  // more until the time-out.
  tool.closeWriteChannel();
  if (!tool.waitForFinished(30'000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    throw std::runtime_error("sqlite3 failed on " + file + ": " + tool.readAllStandardError().toStdString());
  }
  return file;
}

WriterInAnotherProcess::WriterInAnotherProcess(const std::string& file, const std::string& statements) {
  tool_.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QString::fromStdString(file)});
  // The channel stays open here, which keeps the tool running and its transaction held.
  tool_.write(QByteArray::fromStdString(statements + "\nSELECT 'statements run';\n"));
  // The answer to the last statement comes once the others have run.
  QByteArray answer;
  while (!answer.contains("statements run")) {
    // This fails on a time-out and also when the tool ends early, as -bail makes it do after a
    // failed statement.
    if (!tool_.waitForReadyRead(30'000)) {
      throw std::runtime_error("the writer never ran its statements: " + tool_.readAllStandardError().toStdString());
    }
    // Output is gathered because the marker may come split over two reads.
    answer += tool_.readAllStandardOutput();
  }
}

void WriterInAnotherProcess::End() {
  if (tool_.state() == QProcess::NotRunning) return;
  // If no transaction is open, ROLLBACK is an error, and -bail ends the tool all the same.
  tool_.write("ROLLBACK;\n.quit\n");
  tool_.closeWriteChannel();
  tool_.waitForFinished(30'000);
}

std::string FolderFingerprint(const std::string& path) {
  std::string fingerprint;
  const QDir dir(QString::fromStdString(path));
  // Sorting by name makes equal folders give equal text. Subfolders are listed but not entered.
  for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                 QDir::Name)) {
    fingerprint += info.fileName().toStdString() + ":" + std::to_string(info.size()) + ":" +
                   std::to_string(info.ownerId()) + ":" + std::to_string(info.groupId()) + ":" +
                   std::to_string(static_cast<int>(info.permissions()));
    QFile file(info.filePath());
    // A folder or an unreadable file keeps five fields, without the checksum as a sixth.
    if (info.isFile() && file.open(QIODevice::ReadOnly)) {
      fingerprint += ":" + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString();
    }
    fingerprint += "\n";
  }
  return fingerprint;
}

}  // namespace sarovin::fixture
