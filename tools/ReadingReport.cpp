// reading-report GLOSSARY [--each]: how the rules read a glossary's headwords, as the Markdown
// table in docs/reading.md (how many got a reading from the rules alone, how many with a word
// from the table of irregular words, how many are marked unsure); with --each, every headword and
// its reading as well, one a line.

#include <QFile>
#include <cstdio>
#include <string>

#include "data/ThaiText.h"
#include "reading/Renderings.h"
#include "reading/ThaiReading.h"
#include "tools/Glossary.h"

namespace {

using namespace sarovin;

struct Counts {
  int headwords = 0;
  int without_thai = 0;
  int rules_only = 0;
  int with_exception = 0;
  int unsure = 0;
};

void PrintPercentRow(const char* what, int count, int total) {
  std::printf("| %s | %d | %.1f%% |\n", what, count, total ? 100.0 * count / total : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: reading-report GLOSSARY [--each]\n");
    return 2;
  }
  const bool each = argc > 2 && std::string(argv[2]) == "--each";
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "reading-report: cannot read %s\n", argv[1]);
    return 1;
  }
  const QByteArray utf8 = file.readAll();
  const tools::Glossary glossary = tools::ReadGlossary(std::string_view(utf8.constData(), utf8.size()));
  if (!glossary.errors.empty()) {
    std::fprintf(stderr, "%s\n", tools::FormatGlossaryError(argv[1], glossary.errors.front()).c_str());
    return 1;
  }
  Counts counts;
  for (const tools::SourceEntry& entry : glossary.entries) {
    const ThaiText headword = ThaiFromUtf8(entry.words.front());
    const reading::Reading r = reading::ReadThai(headword);
    ++counts.headwords;
    if (!r.HasThai()) ++counts.without_thai;
    else if (r.FromException()) ++counts.with_exception;
    else ++counts.rules_only;
    if (r.HasThai() && r.Unsure()) ++counts.unsure;
    if (each) {
      std::string lines = reading::ReadingLines(r);
      for (char& c : lines)
        if (c == '\n') c = '\t';
      std::printf("%s\t%s\n", entry.words.front().c_str(), lines.c_str());
    }
  }
  if (each) return 0;
  const int read = counts.headwords - counts.without_thai;
  std::printf("| headwords | count | share of those with Thai |\n|---|---:|---:|\n");
  std::printf("| all headwords | %d | |\n| without a Thai word (no reading) | %d | |\n", counts.headwords,
              counts.without_thai);
  PrintPercentRow("read by the rules alone", counts.rules_only, read);
  PrintPercentRow("read with a word from the table of irregular words", counts.with_exception, read);
  PrintPercentRow("marked unsure (of either kind)", counts.unsure, read);
  return 0;
}
