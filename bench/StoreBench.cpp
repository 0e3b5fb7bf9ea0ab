// Store lookups on the sample database and on a generated one of 200 000 rows. On the sample the
// baseline is a fetch by rowid, the cheapest lookup a query can make; on the large database it is
// the same lookup on the sample, so the ratio shows how the lookup grows with the table.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/GeneratedDictionary.h"
#include "bench/SampleIndex.h"
#include "bench/SearchTexts.h"
#include "data/DictionaryStore.h"

namespace sarovin::bench {
namespace {

constexpr size_t kGeneratedRows = 200000;

enum class LookUp { Exact, Prefix };

// Reads one record by rowid the way the store reads its record: a prepared query, a bound value,
// both columns converted.
class RowidFetch {
 public:
  explicit RowidFetch(const QString& file) : connection_(QStringLiteral("bench-rowid-fetch")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  }
  ~RowidFetch() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
  }
  RowidFetch(const RowidFetch&) = delete;
  RowidFetch& operator=(const RowidFetch&) = delete;

  ThaiText Fetch(qlonglong rowid) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT * FROM tlex WHERE rowid = ?"));
    query.addBindValue(rowid);
    if (!query.exec() || !query.next()) return {};
    return ToThai(query.value(0).toString()) + ToThai(query.value(1).toString());
  }

 private:
  QString connection_;
};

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

BenchBody RowidFetchBody(const QString& file, qlonglong rowid) {
  return [file, rowid](benchmark::State& state) {
    RowidFetch fetch(file);
    for (auto _ : state) benchmark::DoNotOptimize(fetch.Fetch(rowid));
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

// An exact lookup of the middle headword, and prefix lookups of the commonest 1- and 3-byte prefixes.
std::vector<LookUpCase> LookUpCases(const std::vector<ThaiText>& words) {
  std::vector<LookUpCase> cases{{LookUp::Exact, words[words.size() / 2], 1}};
  for (const size_t length : {1, 3}) {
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

}  // namespace

void AddStoreFigures(const BenchFolders& folders) {
  const Dictionary sample{QString::fromStdString(SampleFile(folders.sample, DictionaryFileName)),
                          SlotTexts(*LoadSampleIndex(folders.sample))};
  std::vector<ThaiText> generated_words = GeneratedHeadwords(kGeneratedRows);
  const Dictionary generated{EnsureGeneratedDictionary(folders.scratch, generated_words), std::move(generated_words)};

  const std::vector<LookUpCase> sample_cases = LookUpCases(sample.words);
  for (const LookUpCase& lookup : sample_cases) {
    AddFigure(CaseName(lookup, sample.words.size()), LookUpBody(sample.file, lookup.kind, lookup.text),
              "fetch by rowid", RowidFetchBody(sample.file, static_cast<qlonglong>(sample.words.size() / 2)));
  }
  const std::vector<LookUpCase> generated_cases = LookUpCases(generated.words);
  for (size_t i = 0; i < generated_cases.size(); ++i) {
    AddFigure(CaseName(generated_cases[i], generated.words.size()),
              LookUpBody(generated.file, generated_cases[i].kind, generated_cases[i].text),
              "the same kind of lookup on the sample: " + Quoted(sample_cases[i].text),
              LookUpBody(sample.file, sample_cases[i].kind, sample_cases[i].text));
  }
}

}  // namespace sarovin::bench
