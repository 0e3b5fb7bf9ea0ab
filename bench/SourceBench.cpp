// lexova-build's StarDict reader on 100 000 entries of HTML meanings, 30 to 300 bytes, in a dictzip
// .dict.dz: every entry inflated from its chunk and made plain text. The baseline reads the same
// dictionary from a plain .dict, so the ratio shows what the chunks' inflation costs.

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "bench/GeneratedDictionary.h"
#include "tests/support/SourceFiles.h"
#include "tools/sources/StarDict.h"

namespace sarovin::bench {
namespace {

constexpr size_t kEntries = 100'000;

// Well under the second that a whole build of 100 000 entries may take.
const Target kRead{std::nullopt, 0.5};

constexpr const char* kPhrases[] = {"<b>n.</b> ", "rice, a meal; ",  "ข้าว ",   "<br>",
                                    "แม่น้ำ ",      "<i>a river</i> ", "&amp; ", "<li>ความหมาย</li>"};

std::string HtmlMeaning(size_t entry) {
  std::string meaning;
  for (size_t i = entry; meaning.size() < 30 + entry * 7919 % 271; ++i)
    meaning += kPhrases[i * 5 % std::size(kPhrases)];
  return meaning;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The dictionary's .ifo in a folder of its own, its .dict plain or dictzipped.
std::filesystem::path WriteDictionary(const std::filesystem::path& folder, bool dictzipped) {
  fixture::StarDictSource source;
  source.types = "h";
  const std::vector<ThaiText> headwords = GeneratedHeadwords(kEntries);
  for (size_t i = 0; i < kEntries; ++i) source.entries.emplace_back(Utf8FromThai(headwords[i]), HtmlMeaning(i));
  const fixture::StarDictFiles files = fixture::MakeStarDict(source);
  std::filesystem::create_directories(folder);
  Write(folder / "bench.idx", files.idx);
  Write(folder / (dictzipped ? "bench.dict.dz" : "bench.dict"),
        dictzipped ? fixture::Dictzipped(files.dict) : files.dict);
  Write(folder / "bench.ifo", files.ifo);
  return folder / "bench.ifo";
}

BenchBody ReadBody(const std::filesystem::path& ifo) {
  return [ifo](benchmark::State& state) {
    for (auto _ : state) {
      size_t bytes = 0;
      const tools::SourceInfo info =
          tools::ReadStarDict(ifo, [&](tools::SourceEntry&& entry) { bytes += entry.meaning.size(); });
      if (info.entries != kEntries) state.SkipWithError("the dictionary was not read whole");
      benchmark::DoNotOptimize(bytes);
    }
  };
}

}  // namespace

void AddSourceFigures(const BenchFolders& folders) {
  const std::filesystem::path scratch = std::filesystem::path(folders.scratch) / "stardict-100000";
  std::filesystem::remove_all(scratch);
  AddFigure("StarDict read, " + std::to_string(kEntries) + " entries from a .dict.dz",
            ReadBody(WriteDictionary(scratch / "dictzip", true)), "the same from a plain .dict",
            ReadBody(WriteDictionary(scratch / "plain", false)), kRead);
}

}  // namespace sarovin::bench
