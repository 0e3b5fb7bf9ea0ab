// Store lookups on the sample database and on the dictionaries of real Thai words at each of the
// growth sizes (two million rows unless SAROVIN_BENCH_SIZES says otherwise). On the sample the
// baseline is a fetch by rowid, the cheapest lookup a query can make; on a large database it is the
// same lookup on the sample, so the ratio shows how the lookup grows with the table. One more figure
// a size sets the prefix lookup of the large database beside the query the store ran before it had
// the first-record table: the lowest rowid in the prefix's range of the index.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/LargeDictionary.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "data/DictionaryStore.h"

namespace sarovin::bench {
namespace {

// A prefix lookup of the large database must stay well inside a frame, whatever the prefix.
const Target kLargePrefixLookUp{std::nullopt, 1e-4};

enum class LookUp { Exact, Prefix };

// Reads one record the way the store reads its record: a prepared query, bound values, both
// columns converted.
class PlainQuery {
 public:
  PlainQuery(const QString& file, const QString& sql) : connection_(QStringLiteral("bench-plain-query")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    query_ = QSqlQuery(db);
    if (!query_.prepare(sql)) throw std::runtime_error(query_.lastError().text().toStdString());
  }
  ~PlainQuery() {
    query_ = QSqlQuery();
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
  PlainQuery(const PlainQuery&) = delete;
  PlainQuery& operator=(const PlainQuery&) = delete;

  ThaiText Fetch(const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) query_.bindValue(static_cast<int>(i), values[i]);
    ThaiText record;
    if (query_.exec() && query_.next()) record = ToThai(query_.value(0).toString()) + ToThai(query_.value(1).toString());
    query_.finish();
    return record;
  }

 private:
  QString connection_;
  QSqlQuery query_;
};

// The prefix lookup before the first-record table: every row of the range is visited.
constexpr const char* kLowestRowidInRange =
    "SELECT * FROM tlex WHERE rowid = (SELECT min(rowid) FROM tlex WHERE keltext >= ? AND keltext < ?)";

QVariantList PrefixRange(const ThaiText& prefix) { return {ToUnicode(prefix), PrefixUpperBound(ToUnicode(prefix))}; }

void LookUpOnce(DictionaryStore& store, LookUp kind, const ThaiText& text) {
  kind == LookUp::Exact ? store.LookUpExact(text) : store.LookUpPrefix(text);
}

BenchBody LookUpBody(const QString& file, LookUp kind, const ThaiText& text) {
  return [file, kind, text](benchmark::State& state) {
    DictionaryStore store(file);
    LookUpOnce(store, kind, text);
    if (!store.HasRecord()) state.SkipWithError("the lookup finds no record");
    for (auto _ : state) {
      LookUpOnce(store, kind, text);
      benchmark::DoNotOptimize(store.Meaning().data());
    }
  };
}

BenchBody PlainQueryBody(const QString& file, const QString& sql, const QVariantList& values) {
  return [file, sql, values](benchmark::State& state) {
    PlainQuery query(file, sql);
    if (query.Fetch(values).empty()) state.SkipWithError("the query finds no record");
    for (auto _ : state) benchmark::DoNotOptimize(query.Fetch(values));
  };
}

struct Dictionary {
  QString file;
  std::vector<ThaiText> words;
};

struct LookUpCase {
  LookUp kind;
  ThaiText text;
  size_t hits;  // headwords that begin with a prefix
};

// An exact lookup of the middle headword, and prefix lookups of the commonest 1-, 3- and 10-byte
// prefixes.
std::vector<LookUpCase> LookUpCases(const std::vector<ThaiText>& words) {
  std::vector<LookUpCase> cases{{LookUp::Exact, words[words.size() / 2], 1}};
  for (const size_t length : {1, 3, 10}) {
    const ThaiText prefix = MostCommonPrefix(words, length);
    cases.push_back({LookUp::Prefix, prefix, CountBeginningWith(words, prefix)});
  }
  return cases;
}

std::string CaseName(const LookUpCase& lookup, size_t rows) {
  const std::string table = std::to_string(rows) + " rows";
  return lookup.kind == LookUp::Exact
             ? "store exact " + Quoted(lookup.text) + ", " + table
             : "store prefix " + Quoted(lookup.text) + ", " + table + " (" + std::to_string(lookup.hits) + " hits)";
}

// Each lookup of the sample again on the large database, and the shortest prefix beside the range
// query.
void AddLargeStoreFigures(const Dictionary& large, const Dictionary& sample, const std::vector<LookUpCase>& sample_cases) {
  const std::vector<LookUpCase> large_cases = LookUpCases(large.words);
  for (size_t i = 0; i < large_cases.size(); ++i) {
    const LookUpCase& lookup = large_cases[i];
    AddFigure(CaseName(lookup, large.words.size()), LookUpBody(large.file, lookup.kind, lookup.text),
              "the same kind of lookup on the sample: " + Quoted(sample_cases[i].text),
              LookUpBody(sample.file, sample_cases[i].kind, sample_cases[i].text),
              lookup.kind == LookUp::Prefix ? std::optional(kLargePrefixLookUp) : std::nullopt);
  }
  const LookUpCase& shortest = large_cases[1];
  AddFigure(CaseName(shortest, large.words.size()) + " beside the range query",
            LookUpBody(large.file, shortest.kind, shortest.text), "the lowest rowid in the prefix's range",
            PlainQueryBody(large.file, QLatin1String(kLowestRowidInRange), PrefixRange(shortest.text)));
}

}  // namespace

void AddStoreFigures(const BenchFolders& folders) {
  const Dictionary sample{QString::fromStdString(SampleFile(folders.sample, DictionaryFileName)),
                          SlotTexts(*LoadSampleIndex(folders.sample))};
  const QString fetch_by_rowid = QStringLiteral("SELECT * FROM tlex WHERE rowid = ?");
  const std::vector<LookUpCase> sample_cases = LookUpCases(sample.words);
  for (const LookUpCase& lookup : sample_cases) {
    AddFigure(CaseName(lookup, sample.words.size()), LookUpBody(sample.file, lookup.kind, lookup.text),
              "fetch by rowid",
              PlainQueryBody(sample.file, fetch_by_rowid, {static_cast<qlonglong>(sample.words.size() / 2)}));
  }
  for (const size_t size : LargeDictionarySizes()) {
    const std::string folder = EnsureLargeDictionary(folders.scratch, size);
    const Dictionary large{QString::fromStdString(SampleFile(folder, DictionaryFileName)),
                           SlotTexts(*LoadSampleIndex(folder))};
    AddLargeStoreFigures(large, sample, sample_cases);
  }
}

}  // namespace sarovin::bench
