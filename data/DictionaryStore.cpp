#include "data/DictionaryStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <optional>

#include "data/Failure.h"
#include "data/FileKind.h"
#include "data/FirstRecordTable.h"
#include "data/SqliteAccess.h"
#include "data/StoreLog.h"

namespace sarovin {
namespace {

QString NextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("lexova-%1").arg(counter++);
}

constexpr const char* kLookUpEnded = "The lookup in the dictionary database took longer than a second and was stopped";

// Bytes 18 and 19 of the header, the format versions for writing and reading, are 2 in WAL mode.
bool IsWalModeDatabase(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(20);
  return header.size() == 20 && header.startsWith(QByteArrayView("SQLite format 3", 16)) &&
         (header[18] == 2 || header[19] == 2);
}

QString FileUri(const QString& file_name, const char* parameters) {
  return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(file_name, "/")) + QLatin1Char('?') +
         QLatin1String(parameters);
}

// The names SQLite reads beside the database, in the file system's encoding. It resolves a link to
// the database first, so that for a link they stand beside the file it leads to.
struct DatabaseFiles {
  std::string database;
  std::string journal;
  std::string wal;
  std::string shm;
};

DatabaseFiles FilesOf(const QString& file_name) {
  const QFileInfo info(file_name);
  const QString resolved = info.isSymLink() ? info.canonicalFilePath() : QString();
  const std::string beside = QFile::encodeName(resolved.isEmpty() ? file_name : resolved).toStdString();
  return {QFile::encodeName(file_name).toStdString(), beside + "-journal", beside + "-wal", beside + "-shm"};
}

// How a WAL-mode database is read without writing beside it. A read-only connection still makes
// the -wal and -shm files, and writes the -shm index when it finds one; told that the file cannot
// change, it reads the file alone, which is all there is once the last writer closed it. Commits
// that a writer left in the -wal file (it ended without closing, or still runs) are read through
// the -shm index opened read-only; SQLite then reads the -wal file itself where the index is stale.
// Without the index it cannot read them unless it may create one.
// A -wal file with data is read even beside a database whose header says otherwise, so it takes
// the same care.
QString WalModeDatabaseUri(const QString& file_name, const DatabaseFiles& files) {
  if (!IsRegularFileWithData(files.wal)) return FileUri(file_name, "immutable=1");
  if (IsRegularFile(files.shm)) return FileUri(file_name, "mode=ro&readonly_shm=1");
  throw Failure("The dictionary database's last changes are in " + ThaiNameOfFile(files.wal) +
                " and must be checkpointed first");
}

// The conditions, with %1 for keltext. Every comparison names the BINARY collation: a keltext
// column declared with another one would otherwise compare by it (with NOCASE "app" finds
// "Apple"), or fail when it is one that only the program that made the file knows.
constexpr const char* kEqualsText = "%1 = ? COLLATE BINARY";
constexpr const char* kInPrefixRange = "%1 >= ? COLLATE BINARY AND %1 < ? COLLATE BINARY";
// UTF-16 text compares by its bytes, which do not sort as its characters do (little-endian "กĂ"
// lies between "กก" and "กข"), so no range of it is a prefix. This form compares the leading
// characters exactly, but no index can serve it.
constexpr const char* kBeginsWithText = "substr(%1, 1, ?) = ? COLLATE BINARY";
// A record whose headword is NULL has no headword, and the empty prefix does not match it.
constexpr const char* kHasHeadword = "%1 IS NOT NULL";

QString QuotedName(QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// What a lookup reads of its record: the headword; the meaning's type; and of a meaning of any
// type, no more than one byte past kLongestMeaning, as the bytes of its text in the database's
// encoding, so that a longer meaning is known to be cut and no more of it crosses into the
// program. Where the meaning is read in place, its row number instead for a text or a BLOB (whose
// start the store then reads alone), which the query thus never reads: SQLite would read it whole.
// Without a table tlex, whatever the lookup fails on with the driver's message.
QString ReadColumns(const DatabaseShape& shape) {
  if (shape.columns.isEmpty()) return QStringLiteral("*");
  QString read = QStringLiteral("tlex.") + QuotedName(shape.columns[0]);
  if (shape.columns.size() < 2) return read;
  const QString meaning = QStringLiteral("tlex.") + QuotedName(shape.columns[1]);
  const QString type = QStringLiteral("typeof(") + meaning + QLatin1Char(')');
  read += QStringLiteral(", ") + type + QStringLiteral(", ");
  if (!shape.meaning_in_place) {
    return read + QStringLiteral("substr(CAST(") + meaning + QStringLiteral(" AS BLOB), 1, ") +
           QString::number(kLongestMeaning + 1) + QLatin1Char(')');
  }
  return read + QStringLiteral("CASE WHEN ") + type + QStringLiteral(" IN ('text', 'blob') THEN NULL ELSE CAST(") +
         meaning + QStringLiteral(" AS BLOB) END, tlex.") + QLatin1String(shape.rowid);
}

// The first matching record. With a name for the row number, the lowest one, found through the
// index of keltext where there is one. Without (a WITHOUT ROWID table, a view), the first in the
// table's own order, which for a table with rowids is theirs: the unary plus keeps an index of
// keltext out of the search, which would deliver its own order.
QString FirstRecordWhere(const QString& read, const char* condition, const char* rowid) {
  if (rowid != nullptr) {
    return QStringLiteral("SELECT %1 FROM tlex WHERE %2 = (SELECT min(%2) FROM tlex WHERE %3)")
        .arg(read, QLatin1String(rowid), QLatin1String(condition).arg(QLatin1String("keltext")));
  }
  return QStringLiteral("SELECT %1 FROM tlex WHERE %2 LIMIT 1").arg(read, QLatin1String(condition).arg(QLatin1String("+keltext")));
}

// One point lookup for each of the prefix's first 1 to 40 characters (a key is at most a whole
// headword); the longest key found is the candidate, read with its row. A statement for each
// count of places binds no more values than the prefix has characters.
constexpr int kLongestKey = 40;

std::vector<QString> FirstRecordCandidates(const QString& read) {
  std::vector<QString> statements;
  QStringList places;
  for (int count = 1; count <= kLongestKey; ++count) {
    places << QStringLiteral("?");
    statements.push_back(QStringLiteral("SELECT %1 FROM tlex_first JOIN tlex ON tlex.rowid = tlex_first.row "
                                        "WHERE tlex_first.prefix IN (%2) ORDER BY length(tlex_first.prefix) DESC LIMIT 1")
                             .arg(read, places.join(QLatin1Char(','))));
  }
  return statements;
}

QVariantList FirstRecordCandidateValues(const QString& prefix) {
  QVariantList values;
  for (qsizetype length = 1; length <= std::min<qsizetype>(prefix.size(), kLongestKey); ++length) {
    values << prefix.first(length);
  }
  return values;
}

// The candidate is the first record only where its headword, as text, begins with the prefix.
// Where the first-record table was changed by hand, it may not: the rows are then looked up
// directly.
bool BeginsWith(const QVariant& headword, const QString& prefix) {
  return headword.typeId() == QMetaType::QString && headword.toString().startsWith(prefix);
}

// A column of tlex may take a name of the row number for itself; SQLite's names are not case
// sensitive.
const char* FreeRowidName(const QStringList& columns) {
  for (const char* name : {"rowid", "_rowid_", "oid"}) {
    if (!columns.contains(QLatin1String(name), Qt::CaseInsensitive)) return name;
  }
  return nullptr;
}

// Every object on tlex or tlex_first. Objects of other names (an index of another tool on its own
// table) change nothing of the lookups.
constexpr const char* kSchemaOfBothTables =
    "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE tbl_name IN ('tlex', 'tlex_first')";

QString SchemaLine(const QVariant& type, const QVariant& name, const QVariant& table, const QVariant& sql) {
  return QStringList{type.toString(), name.toString(), table.toString(), sql.toString()}.join(QChar(0));
}

// What kSchemaOfBothTables reads from a large dictionary of lexova-build: any change of a table's
// columns, a trigger dropped or another one added, and the first-record table is not trusted.
QStringList SchemaOfLargeDictionary() {
  QStringList lines;
  for (const auto& objects : {HeadwordTableSchema(), FirstRecordTableSchema()}) {
    for (const SchemaObject& object : objects) {
      lines << SchemaLine(QLatin1String(object.type), QLatin1String(object.name), QLatin1String(object.table),
                          QLatin1String(object.sql));
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

QStringConverter::Encoding EncodingNamed(const QString& name) {
  if (name == QStringLiteral("UTF-16le")) return QStringConverter::Utf16LE;
  if (name == QStringLiteral("UTF-16be")) return QStringConverter::Utf16BE;
  return QStringConverter::Utf8;
}

// The columns of tlex that SELECT * gives, in its order (a virtual table's hidden ones it leaves
// out), and every column, whose names the row number cannot take.
struct Columns {
  QStringList selected;
  QStringList all;
  bool meaning_stored = false;  // the second selected is a column of stored values, not generated
};

std::optional<Columns> ReadColumnsOfTlex(QSqlQuery& query) {
  if (!query.exec(QStringLiteral("PRAGMA table_xinfo(tlex)"))) return std::nullopt;
  Columns columns;
  while (query.next()) {
    const QString name = query.value(1).toString();
    const int hidden = query.value(6).toInt();  // 1 hidden, 2 and 3 generated
    columns.all << name;
    if (hidden == 1) continue;
    columns.selected << name;
    if (columns.selected.size() == 2) columns.meaning_stored = hidden == 0;
  }
  return columns;
}

// The first read of the file: SQLite opens any file, even one that is not a database, or a
// folder, and reads its header only when asked for something. Each way the lookups take that is
// slower or weaker than for a database of lexova-build goes to the log.
std::optional<DatabaseShape> ReadShape(const QSqlDatabase& db, QSqlError& error) {
  QSqlQuery query(db);
  const auto failed = [&]() -> std::optional<DatabaseShape> {
    error = query.lastError();
    return std::nullopt;
  };
  if (!query.exec(QStringLiteral("PRAGMA encoding")) || !query.next()) return failed();
  DatabaseShape shape;
  shape.encoding = EncodingNamed(query.value(0).toString());
  if (shape.encoding != QStringConverter::Utf8) {
    qCInfo(lcStore) << "text stored as" << query.value(0).toString()
                    << "- a prefix is looked up by comparing characters, which no index serves";
  }
  if (!query.exec(QStringLiteral("PRAGMA table_list(tlex)"))) return failed();
  // Without a row there is no table tlex, which each lookup reports with the driver's message.
  if (!query.next()) {
    shape.columns.clear();
    return shape;
  }
  const bool rowid_table = query.value(2).toString() == QStringLiteral("table") && query.value(4).toInt() == 0;
  const std::optional<Columns> columns = ReadColumnsOfTlex(query);
  if (!columns) return failed();
  shape.columns = columns->selected;
  shape.rowid = rowid_table ? FreeRowidName(columns->all) : nullptr;
  shape.meaning_in_place = shape.rowid != nullptr && columns->meaning_stored;
  if (shape.rowid == nullptr) {
    qCInfo(lcStore) << "tlex has no row number to read (a view, a WITHOUT ROWID table, or columns of each of its names)"
                    << "- the first record is the first in the table's own order, found without an index";
    return shape;
  }
  if (qstrcmp(shape.rowid, "rowid") != 0) qCInfo(lcStore) << "a column of tlex is named rowid - the row number is read as" << shape.rowid;
  if (!query.exec(QLatin1String(kSchemaOfBothTables))) return failed();
  QStringList schema;
  bool has_first_record_table = false;
  while (query.next()) {
    schema << SchemaLine(query.value(0), query.value(1), query.value(2), query.value(3));
    has_first_record_table |= query.value(2).toString() == QStringLiteral("tlex_first");
  }
  std::sort(schema.begin(), schema.end());
  shape.first_record_table = shape.encoding == QStringConverter::Utf8 && schema == SchemaOfLargeDictionary();
  if (has_first_record_table && !shape.first_record_table) {
    qCInfo(lcStore) << "tlex_first is not used: tlex and tlex_first are not exactly as lexova-build makes them"
                    << "- every prefix is looked up in tlex";
  }
  return shape;
}

// A lock that another program holds is reported after this wait, not after the driver's 5 s.
constexpr const char* kBusyTimeout = "QSQLITE_BUSY_TIMEOUT=200";

struct Statement {
  QString sql;
  QVariantList values;  // always bound, never pasted into the text
};

Statement StatementFor(const LookUpQueries& queries, LookUpMatch match, std::string_view text) {
  if (match == LookUpMatch::Exact) return {queries.exact, {ToUnicode(text)}};
  if (text.empty()) return {queries.any_headword, {}};
  const QString prefix = ToUnicode(text);
  return {queries.prefix, queries.prefix_binding == PrefixBinding::TextAndUpperBound
                              ? QVariantList{prefix, PrefixUpperBound(prefix)}
                              : QVariantList{prefix.size(), prefix}};
}

// The meaning from the bytes a lookup read of it (see ReadColumns), null for NULL: each character
// kept, a meaning longer than kLongestMeaning cut at the last whole character within it, with a
// line that says so.
QString MeaningFrom(const std::optional<QByteArray>& bytes, QStringConverter::Encoding encoding, const QString& headword) {
  if (!bytes) {
    qCInfo(lcStore) << "the meaning of" << headword << "is NULL - shown empty";
    return {};
  }
  if (bytes->size() <= kLongestMeaning) {
    return QStringDecoder(encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless)
        .decode(*bytes);
  }
  qCInfo(lcStore) << "the meaning of" << headword << "is longer than" << kLongestMeaning << "bytes - shown cut";
  // Kept from the output: the bytes of a character cut short, which wait for a next part. The
  // meaning is decoded where the line is added to it, not copied again for it.
  QStringDecoder decoder(encoding, QStringConverter::Flag::ConvertInitialBom);
  const QString line = QStringLiteral("\r\n") + CutMeaningLine();
  const QByteArrayView shown = QByteArrayView(*bytes).first(kLongestMeaning);
  QString meaning(decoder.requiredSpace(shown.size()) + line.size(), Qt::Uninitialized);
  meaning.truncate(decoder.appendToBuffer(meaning.data(), shown) - meaning.constData());
  if (!meaning.isEmpty() && meaning.back().isHighSurrogate()) meaning.chop(1);
  return meaning += line;
}

}  // namespace

QString CutMeaningLine() {
  return QStringLiteral("… (ความหมายนี้ยาวเกินไป จึงแสดงเพียง %1 MiB แรก)").arg(kLongestMeaning / (1024 * 1024));
}

// Where the driver has nothing to add, it repeats the database's text ("Driver not loaded").
ThaiText DatabaseFailureMessage(const QSqlError& error) {
  return ToThai(error.databaseText() == error.driverText() ? error.databaseText() : error.text());
}

// Text from code page 874 holds only characters below U+FFFF outside the surrogates, so raising the
// last one is enough; with the BINARY collation on UTF-8 text the pair of bounds then selects an
// exact prefix from the index.
QString PrefixUpperBound(QString prefix) {
  QChar& last = prefix.back();
  last = QChar(static_cast<char16_t>(last.unicode() + 1));
  return prefix;
}

LookUpQueries LookUpQueriesFor(DatabaseShape shape) {
  const QString read = ReadColumns(shape);
  const bool utf8 = shape.encoding == QStringConverter::Utf8;
  return {.exact = FirstRecordWhere(read, kEqualsText, shape.rowid),
          .prefix = FirstRecordWhere(read, utf8 ? kInPrefixRange : kBeginsWithText, shape.rowid),
          .any_headword = FirstRecordWhere(read, kHasHeadword, shape.rowid),
          .prefix_binding = utf8 ? PrefixBinding::TextAndUpperBound : PrefixBinding::LengthAndText,
          .first_record_candidates = shape.first_record_table ? FirstRecordCandidates(read) : std::vector<QString>()};
}

DictionaryStore::DictionaryStore(const QString& file_name)
    : connection_name_(NextConnectionName()), file_name_(file_name), queries_(LookUpQueriesFor({})) {
  QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_name_);
}

DictionaryStore::DictionaryStore(const DictionaryFolder& folder)
    : DictionaryStore(folder.QtPathOf(DictionaryFileName)) {
  folder_ = folder;
}

DictionaryStore::~DictionaryStore() {
  Close();
  QSqlDatabase::removeDatabase(connection_name_);
}

// The prepared statements go first: they belong to the connection.
void DictionaryStore::Close() {
  prepared_.clear();
  QSqlDatabase db = QSqlDatabase::database(connection_name_, false);
  db.close();
}

bool DictionaryStore::IsOpen() const { return QSqlDatabase::database(connection_name_, false).isOpen(); }

const QString& DictionaryStore::Meaning() const {
  if (!has_meaning_column_) throw Failure("The table tlex of the dictionary database has no meaning column");
  return meaning_;
}

// The files are looked at before every lookup: SQLite opens the journal at each one, and a change
// that another program made must be read. The open is complete once the file's header has been
// read: until then the connection is closed again, so that the next lookup opens whatever file
// then stands under the name.
void DictionaryStore::EnsureOpen() {
  const DatabaseFiles files = FilesOf(file_name_);
  for (const std::string& name : {files.database, files.journal, files.wal, files.shm}) RefuseSpecialFile(name);
  // Taken before the open, so that a change made meanwhile is seen at the next lookup.
  const Sight sight{.database = SightOf(files.database), .wal = SightOf(files.wal)};
  QSqlDatabase db = QSqlDatabase::database(connection_name_, false);
  if (db.isOpen()) {
    // A connection to a WAL-mode database read as immutable sees no change, and one in rollback
    // mode would open a -wal file once another program switched the file to WAL mode: each is
    // opened again on the file as it now stands. A file removed is still read through it.
    if (!sight.database.present || sight == opened_sight_) return;
    Close();
  }
  const bool wal_mode = IsWalModeDatabase(file_name_) || IsRegularFileWithData(files.wal);
  db.setDatabaseName(wal_mode ? WalModeDatabaseUri(file_name_, files) : file_name_);
  // Read-only also keeps SQLite from creating a missing file.
  QString options = QStringLiteral("QSQLITE_OPEN_READONLY;") + QLatin1String(kBusyTimeout);
  if (wal_mode) options += QStringLiteral(";QSQLITE_OPEN_URI");
  db.setConnectOptions(options);
  if (!db.open()) ThrowFailure(db.lastError());
  // Before any call of the program's SQLite on the driver's handle.
  if (const std::optional<ThaiText> mismatch = SqliteLibraryMismatch(DriversSqliteLibrary(db), ProgramsSqliteLibrary())) {
    Close();
    throw Failure(*mismatch);
  }
  bound_.Watch(db);
  QSqlError error;
  const std::optional<DatabaseShape> shape = ReadShape(db, error);
  if (!shape) {
    Close();
    ThrowFailure(error);
  }
  queries_ = LookUpQueriesFor(*shape);
  shape_ = *shape;
  opened_sight_ = sight;
}

void DictionaryStore::LookUpExact(std::string_view text) { LookUp(LookUpMatch::Exact, text); }

void DictionaryStore::LookUpPrefix(std::string_view text) { LookUp(LookUpMatch::Prefix, text); }

// Opening the file counts in the lookup's time.
void DictionaryStore::LookUp(LookUpMatch match, std::string_view text) {
  folder_.Reading([&] {
    const OnlyReadingFiles only_reading;
    bound_.Start(kLookUpBound);
    EnsureOpen();
    const bool from_table = match == LookUpMatch::Prefix && !text.empty() && !queries_.first_record_candidates.empty();
    if (from_table && LookUpInFirstRecordTable(text)) return;
    const Statement statement = StatementFor(queries_, match, text);
    TakeFirstRecord(RunToFirstRecord(statement.sql, statement.values));
  });
}

// Whether the first-record table gave the first record. Where no headword begins with the text it
// gives none, and the direct lookup then costs no more than a look at the index.
bool DictionaryStore::LookUpInFirstRecordTable(std::string_view text) {
  const QString prefix = ToUnicode(text);
  const QVariantList values = FirstRecordCandidateValues(prefix);
  QSqlQuery& query = RunToFirstRecord(queries_.first_record_candidates[values.size() - 1], values);
  if (!query.isValid() || !BeginsWith(query.value(0), prefix)) {
    qCInfo(lcStore) << "tlex_first gives no record that begins with" << prefix << "- looked up in tlex";
    query.finish();
    return false;
  }
  TakeFirstRecord(query);
  return true;
}

QSqlQuery& DictionaryStore::Prepared(const QString& sql) {
  const auto kept = prepared_.find(sql);
  if (kept != prepared_.end()) return kept->second;
  QSqlQuery query(QSqlDatabase::database(connection_name_, false));
  if (!query.prepare(sql)) ThrowFailure(query.lastError());
  return prepared_.emplace(sql, query).first->second;
}

// The query stands on its first record, if it has one. A failed one is finished at once, so that
// it holds no read of the file until it runs again.
QSqlQuery& DictionaryStore::RunToFirstRecord(const QString& sql, const QVariantList& values) {
  QSqlQuery& query = Prepared(sql);
  for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(static_cast<int>(i), values[i]);
  if (!query.exec() || (!query.next() && query.lastError().isValid())) {
    const QSqlError error = query.lastError();
    query.finish();
    ThrowFailure(error);
  }
  return query;
}

// Finishing the statement ends its read of the file, which a writer may then change.
void DictionaryStore::TakeFirstRecord(QSqlQuery& query) {
  const bool has_record = query.isValid();
  has_record_ = has_record;
  has_meaning_column_ = query.record().count() >= 2;
  const QString headword = has_record ? query.value(0).toString() : QString();
  headword_ = ToThai(headword);
  meaning_ = has_record && has_meaning_column_ ? MeaningFrom(MeaningBytes(query), shape_.encoding, headword) : QString();
  query.finish();
}

// See ReadColumns: the bytes the query read, or those read in place.
std::optional<QByteArray> DictionaryStore::MeaningBytes(const QSqlQuery& query) const {
  if (query.value(1).toString() == QStringLiteral("null")) return std::nullopt;
  if (!query.value(2).isNull()) return query.value(2).toByteArray();
  return ReadValueStart(QSqlDatabase::database(connection_name_, false), "tlex", shape_.columns[1],
                        query.value(3).toLongLong(), kLongestMeaning + 1);
}

void DictionaryStore::ThrowFailure(const QSqlError& error) const {
  throw Failure(bound_.Ended() ? ThaiText(kLookUpEnded) : DatabaseFailureMessage(error));
}

}  // namespace sarovin
