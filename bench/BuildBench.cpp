// lexova-build's work on 100 000 entries, meanings of 30 to 300 characters: a glossary (TSV), kept
// in the order of its lines, and the same entries as CSV, put in Thai order by ICU's collation;
// each read, merged and written into both files, the first-record table included. The baseline
// reads the same file alone, writing nothing, so the ratio shows what the rest costs.

#include <QDir>
#include <QFile>
#include <string>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/GeneratedDictionary.h"
#include "tools/BuildDictionary.h"
#include "tools/sources/Csv.h"
#include "tools/sources/Tsv.h"

namespace sarovin::bench {
namespace {

constexpr size_t kEntries = 100'000;

// At most two seconds for 100 000 entries: a dictionary of millions builds in a minute or so.
const Target kBuild{std::nullopt, 2.0};

// Thai and Latin words, as a bilingual meaning has them.
constexpr const char* kMeaningWords[] = {"ความหมาย", "of", "the", "แม่น้ำ", "rice", "châang", "คำนาม", "a", "crow"};

std::string MeaningOfLength(size_t length, size_t seed) {
  std::string meaning;
  for (size_t i = seed; QString::fromUtf8(meaning).size() < static_cast<qsizetype>(length); ++i) {
    meaning += std::string(meaning.empty() ? "" : " ") + kMeaningWords[i * 7 % std::size(kMeaningWords)];
  }
  return meaning;
}

// The generated headwords, already in Thai order, reversed so that the CSV's sort has work to do.
std::string GeneratedSource(size_t count, tools::SourceFormat format) {
  std::string text = format == tools::SourceFormat::Csv ? "headword,meaning\n" : "";
  const std::vector<ThaiText> headwords = GeneratedHeadwords(count);
  for (size_t i = count; i-- > 0;) {
    const std::string headword = Utf8FromThai(headwords[i]);
    const std::string meaning = MeaningOfLength(30 + i * 7919 % 271, i);
    text += format == tools::SourceFormat::Csv ? headword + ",\"" + meaning + "\"\n" : headword + "\t" + meaning + "\n";
  }
  return text;
}

std::string WrittenFile(const std::string& folder, const std::string& name, const std::string& bytes) {
  QDir().mkpath(QString::fromStdString(folder));
  const std::string path = folder + "/" + name;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    throw std::runtime_error("cannot write " + path);
  }
  return path;
}

BenchBody BuildBody(const tools::Source& source, const QString& folder) {
  return [source, folder](benchmark::State& state) {
    for (auto _ : state) {
      const tools::BuildOutcome outcome = tools::BuildDictionary({source}, {}, folder);
      if (outcome.read_failure || outcome.write_failure) state.SkipWithError("the build failed");
    }
  };
}

BenchBody ReadOnlyBody(const tools::Source& source) {
  return [source](benchmark::State& state) {
    for (auto _ : state) {
      size_t entries = 0;
      const tools::EntrySink count = [&](tools::SourceEntry&&) { ++entries; };
      source.format == tools::SourceFormat::Csv ? tools::ReadCsv(source.file, {}, count) : tools::ReadTsv(source.file, count);
      benchmark::DoNotOptimize(entries);
    }
  };
}

void AddBuildFigure(const BenchFolders& folders, tools::SourceFormat format) {
  const std::string kind = format == tools::SourceFormat::Csv ? "csv" : "tsv";
  const tools::Source source{WrittenFile(folders.scratch + "/build-sources", "source." + kind, GeneratedSource(kEntries, format)),
                             format};
  const QString folder = QString::fromStdString(folders.scratch) + QStringLiteral("/built-%1-%2").arg(kEntries).arg(QString::fromStdString(kind));
  AddFigure("lexova-build, " + std::to_string(kEntries) + " entries of " + kind + (format == tools::SourceFormat::Csv ? ", sorted" : ""),
            BuildBody(source, folder), "the same " + kind + " read, nothing written", ReadOnlyBody(source), kBuild);
}

}  // namespace

void AddBuildFigures(const BenchFolders& folders) {
  AddBuildFigure(folders, tools::SourceFormat::Tsv);
  AddBuildFigure(folders, tools::SourceFormat::Csv);
}

}  // namespace sarovin::bench
