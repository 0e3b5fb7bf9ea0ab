// lexova-build's work on a glossary of 100 000 entries, meanings of 30 to 300 characters: read a
// line at a time and written into both files, the first-record table included. The baseline
// reads the same glossary alone, writing nothing, so the ratio shows what the writing costs.

#include <QBuffer>
#include <QDir>
#include <string>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/GeneratedDictionary.h"
#include "tools/BuildDictionary.h"
#include "tools/Glossary.h"

namespace sarovin::bench {
namespace {

constexpr size_t kEntries = 100'000;

// At most a second for 100 000 entries: a dictionary of millions builds in a minute or so.
const Target kBuild{std::nullopt, 1.0};

// Thai and Latin words, as a bilingual meaning has them.
constexpr const char* kMeaningWords[] = {"ความหมาย", "of", "the", "แม่น้ำ", "rice", "\\n", "คำนาม", "a", "crow"};

std::string MeaningOfLength(size_t length, size_t seed) {
  std::string meaning;
  for (size_t i = seed; QString::fromUtf8(meaning).size() < static_cast<qsizetype>(length); ++i) {
    meaning += std::string(meaning.empty() ? "" : " ") + kMeaningWords[i * 7 % std::size(kMeaningWords)];
  }
  return meaning;
}

QByteArray GeneratedGlossary(size_t count) {
  QByteArray glossary;
  const std::vector<ThaiText> headwords = GeneratedHeadwords(count);
  for (size_t i = 0; i < count; ++i) {
    glossary += QByteArray::fromStdString(Utf8FromThai(headwords[i]) + "\t" + MeaningOfLength(30 + i * 7919 % 271, i) + "\n");
  }
  return glossary;
}

BenchBody BuildBody(const QByteArray& glossary, const QString& folder) {
  return [glossary, folder](benchmark::State& state) {
    for (auto _ : state) {
      QBuffer input;
      input.setData(glossary);
      input.open(QIODevice::ReadOnly);
      const tools::BuildOutcome outcome = tools::BuildDictionary(input, folder);
      if (!outcome.errors.empty() || outcome.write_failure) state.SkipWithError("the build failed");
    }
  };
}

BenchBody ReadOnlyBody(const QByteArray& glossary) {
  return [glossary](benchmark::State& state) {
    for (auto _ : state) {
      tools::GlossaryReader reader;
      size_t entries = 0;
      for (qsizetype at = 0; at < glossary.size();) {
        const qsizetype end = glossary.indexOf('\n', at);
        const qsizetype next = end < 0 ? glossary.size() : end + 1;
        if (reader.ReadLine(std::string_view(glossary.constData() + at, static_cast<size_t>(next - at)))) ++entries;
        at = next;
      }
      benchmark::DoNotOptimize(entries);
    }
  };
}

}  // namespace

void AddBuildFigures(const BenchFolders& folders) {
  const QByteArray glossary = GeneratedGlossary(kEntries);
  const QString folder = QString::fromStdString(folders.scratch) + QStringLiteral("/built-%1").arg(kEntries);
  AddFigure("lexova-build, " + std::to_string(kEntries) + " entries", BuildBody(glossary, folder),
            "the same glossary read, nothing written", ReadOnlyBody(glossary), kBuild);
}

}  // namespace sarovin::bench
