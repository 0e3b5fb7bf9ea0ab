// lexova-build: makes the dictionary files allindex.idx and lexova.dtb from a glossary.

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <string>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "tools/BuildDictionary.h"
#include "tools/Glossary.h"

namespace {

enum ExitCode { kDone = 0, kBadInput = 1, kUsage = 2, kCannotWrite = 3 };

constexpr const char* kUsageLine = "usage: lexova-build INPUT.tsv OUTPUT_DIR\n";

constexpr const char* kHelp =
    "\n"
    "Makes the Sarovin Dictionary files allindex.idx and lexova.dtb in OUTPUT_DIR from a\n"
    "UTF-8 text file with one entry a line: the headword, a TAB, then the meaning.\n"
    "In the meaning, \\n is a line break and \\\\ a backslash. Lines starting with # are\n"
    "comments; blank lines are skipped. The list order is the order of the lines.\n"
    "All text must fit code page 874 (Thai); in it a headword takes at most 40 bytes\n"
    "and a meaning at most 1 MiB (1048576 bytes, a line break counting 2). There is\n"
    "no limit to the number of headwords: the input is read a line at a time.\n"
    "\n"
    "Both files are replaced together, and only when the whole input is valid.\n"
    "Exit status: 0 done, 1 bad input (every bad line is listed), 2 usage,\n"
    "3 the files could not be written.\n";

bool AsksForHelp(const QStringList& arguments) {
  return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

void PrintError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

int Build(const QString& input, const QString& output_dir) {
  QFile file(input);
  if (!file.open(QIODevice::ReadOnly)) {
    PrintError("lexova-build: cannot read " + input.toStdString() + ": " + file.errorString().toStdString());
    return kBadInput;
  }
  const sarovin::tools::BuildOutcome outcome = sarovin::tools::BuildDictionary(file, output_dir);
  if (outcome.read_failure) {
    PrintError("lexova-build: cannot read " + input.toStdString() + ": " + *outcome.read_failure);
    return kBadInput;
  }
  for (const sarovin::tools::GlossaryError& error : outcome.errors) {
    PrintError(sarovin::tools::FormatGlossaryError(input.toStdString(), error));
  }
  if (!outcome.errors.empty()) {
    PrintError("lexova-build: " + std::to_string(outcome.errors.size()) + " error(s); nothing written");
    return kBadInput;
  }
  if (outcome.write_failure) {
    PrintError("lexova-build: " + *outcome.write_failure);
    return kCannotWrite;
  }
  std::printf("lexova-build: %zu headwords written to %s/%s and %s\n", outcome.entries,
              output_dir.toStdString().c_str(), sarovin::HeadwordIndexFileName, sarovin::DictionaryFileName);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object lets Qt SQL find its SQLite driver.
  const QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (AsksForHelp(arguments)) {
    std::fputs(kUsageLine, stdout);
    std::fputs(kHelp, stdout);
    return kDone;
  }
  if (arguments.size() != 2) {
    std::fputs(kUsageLine, stderr);
    return kUsage;
  }
  return Build(arguments[0], arguments[1]);
}
