// lexova-build: makes the dictionary files allindex.idx and lexova.dtb from a glossary.

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "tools/DictionaryFiles.h"
#include "tools/Glossary.h"

namespace {

// These numbers are part of the program's interface: the help text lists them and the tests
// compare them.
enum ExitCode { kDone = 0, kBadInput = 1, kUsage = 2, kCannotWrite = 3 };

constexpr const char* kUsageLine = "usage: lexova-build INPUT.tsv OUTPUT_DIR\n";

// The limits 40, 1048576 and 4359 are written out here, so they must be changed by hand together
// with the constants that the reader checks against.
constexpr const char* kHelp =
    "\n"
    "Makes the Sarovin Dictionary files allindex.idx and lexova.dtb in OUTPUT_DIR from a\n"
    "UTF-8 text file with one entry a line: the headword, a TAB, then the meaning.\n"
    "In the meaning, \\n is a line break and \\\\ a backslash. Lines starting with # are\n"
    "comments; blank lines are skipped. The list order is the order of the lines.\n"
    "All text must fit code page 874 (Thai); in it a headword takes at most 40 bytes\n"
    "and a meaning at most 1 MiB (1048576 bytes, a line break counting 2); at most\n"
    "4359 headwords.\n"
    "\n"
    "Both files are replaced together, and only when the whole input is valid.\n"
    "Exit status: 0 done, 1 bad input (every bad line is listed), 2 usage,\n"
    "3 the files could not be written.\n";

// Looks at all arguments, so help wins even beside two file names. An input really named -h can be
// given as ./-h.
bool AsksForHelp(const QStringList& arguments) {
  return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

void PrintError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// No value means the file could not be opened, and the reason has been printed by then. An empty
// file is a value of zero bytes.
std::optional<QByteArray> ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    PrintError("lexova-build: cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return std::nullopt;
  }
  return file.readAll();
}

// The output folder is not touched until the whole input has been read without an error, so a bad
// glossary leaves it as it is. Bad lines are printed in line order, followed by their total.
int Build(const QString& input, const QString& output_dir) {
  const std::optional<QByteArray> bytes = ReadFile(input);
  if (!bytes) return kBadInput;
  const sarovin::tools::Glossary glossary =
      sarovin::tools::ReadGlossary(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
  for (const sarovin::tools::GlossaryError& error : glossary.errors) {
    PrintError(sarovin::tools::FormatGlossaryError(input.toStdString(), error));
  }
  if (!glossary.errors.empty()) {
    PrintError("lexova-build: " + std::to_string(glossary.errors.size()) + " error(s); nothing written");
    return kBadInput;
  }
  // Failures while writing arrive as exceptions; caught here, they become a message and status 3
  // instead of ending the program abnormally.
  try {
    sarovin::tools::WriteDictionaryFiles(glossary.entries, output_dir);
  } catch (const std::exception& failure) {
    PrintError("lexova-build: " + std::string(failure.what()));
    return kCannotWrite;
  }
  std::printf("lexova-build: %zu headwords written to %s/%s and %s\n", glossary.entries.size(),
              output_dir.toStdString().c_str(), sarovin::HeadwordIndexFileName, sarovin::DictionaryFileName);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object lets Qt SQL find its SQLite driver.
  const QCoreApplication application(argc, argv);
  // Drops the program name, so just the user's own arguments are counted below.
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  // Comes before the count: a lone --help is one argument and would otherwise be answered as wrong
  // usage with status 2.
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
