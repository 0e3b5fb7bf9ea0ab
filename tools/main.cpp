// lexova-build: makes the dictionary files allindex.idx and lexova.dtb from the user's own
// dictionaries (glossaries, CSV files).

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/DictionaryStore.h"
#include "data/HeadwordIndex.h"
#include "tools/BuildDictionary.h"

namespace {

using sarovin::tools::BuildOptions;
using sarovin::tools::BuildOutcome;
using sarovin::tools::Source;
using sarovin::tools::SourceFormat;

// Unscoped, so that a value turns into the int of Parsed and of main's result without a cast. The
// numbers are the exit statuses that kHelp promises to scripts.
enum ExitCode { kDone = 0, kBadInput = 1, kUsage = 2, kCannotWrite = 3 };

// Printed alone to stderr when operands are missing, and to stdout ahead of kHelp when help is
// asked for.
constexpr const char* kUsageLines =
    "usage: lexova-build [OPTIONS] INPUT... OUTPUT_DIR\n"
    "       lexova-build [OPTIONS] --install INPUT...\n";

// Begins with an empty line because it follows kUsageLines. The option names, format names, limits
// and exit statuses in it are plain text, so a change to any of them in the code has to be
// repeated here.
constexpr const char* kHelp =
    "\n"
    "Makes the Sarovin Dictionary files allindex.idx and lexova.dtb in OUTPUT_DIR from one\n"
    "or more dictionaries of your own, each INPUT one file:\n"
    "  a .ifo file   a StarDict dictionary (2.4.2 or 3.0.0): the .ifo, with its .idx or\n"
    "                .idx.gz, .dict or .dict.dz and, if there is one, .syn beside it;\n"
    "                synonyms become headwords of the same entry, HTML, XDXF and Pango\n"
    "                markup plain text; sound and picture entries are left out and counted.\n"
    "  a .index file a dictd dictionary: the .index with its .dict or .dict.dz beside it;\n"
    "                its 00-database entries give the dictionary's name.\n"
    "  a .csv file   CSV as spreadsheets save it (UTF-8, commas, \"quoted\" fields); its first\n"
    "                row names the columns. The headword's is the first column named\n"
    "                headword, word, term, thai, คำ, คำศัพท์ or ศัพท์; the meaning's the first\n"
    "                other column named meaning, definition, translation, english, ความหมาย\n"
    "                or คำแปล (case and spaces around a name do not matter).\n"
    "  other files   a glossary: UTF-8, one entry a line, the headword, a TAB, the meaning.\n"
    "                In the meaning \\n is a line break and \\\\ a backslash. Lines starting\n"
    "                with # are comments; blank lines are skipped.\n"
    "\n"
    "A headword must be text that code page 874 (Thai) holds, at most 40 bytes in it; a\n"
    "word that is not is left out, and the summary counts each reason with examples.\n"
    "A meaning may hold any Unicode text, up to 1048576 characters (a line break counting\n"
    "2). Entries with the same headword become one, their meanings in input order with a\n"
    "blank line between; from several INPUTs each meaning is headed by its dictionary's\n"
    "name in brackets. The headwords are in Thai dictionary order; from glossaries alone\n"
    "in the order of their lines (unless --sort).\n"
    "\n"
    "Options:\n"
    "  --install               write into $XDG_DATA_HOME/sarovin/dictionary (by default\n"
    "                          ~/.local/share/sarovin/dictionary) instead of OUTPUT_DIR\n"
    "  --from stardict|dictd|csv|tsv\n"
    "                          read every INPUT as that format, whatever its name\n"
    "  --headword-column N|NAME, --meaning-column N|NAME\n"
    "                          the CSV column of the headword or of the meaning: its number,\n"
    "                          counted from 1, or its name in the first row\n"
    "  --sort                  glossaries too in Thai dictionary order\n"
    "  --strict                a word left out is an error: nothing is written\n"
    "  --help, -h              this text\n"
    "  --version               the version\n"
    "\n"
    "Both files are replaced together, and only when every INPUT was read to its end.\n"
    "Exit status: 0 done, 1 bad input (the message names the file and the entry), 2 usage,\n"
    "3 the files could not be written.\n";

// The inputs stay in the order given, which PrintSummary needs to match them with the outcome's
// sources. An empty format leaves the choice to each file's name; --from sets one format for all.
struct Command {
  std::vector<QString> inputs;
  QString output_dir;
  std::optional<SourceFormat> format;
  bool install = false;
  BuildOptions options;
};

// What the command line asked for, or the exit code of an answer already given.
using Parsed = std::variant<Command, int>;

void PrintError(const std::string& message) { std::fprintf(stderr, "lexova-build: %s\n", message.c_str()); }

// Qt's own file name encoding gives the bytes, so the path names the same file that Qt would open
// for this name.
std::filesystem::path FilePath(const QString& name) { return QFile::encodeName(name).toStdString(); }

// The XDG base directories: a relative XDG_DATA_HOME is to be ignored.
QString InstallFolder() {
  // An unset variable and an empty one both come out empty and lead to the default. With /data the
  // folder is /data/sarovin/dictionary; with the relative "data" it is
  // .local/share/sarovin/dictionary in the home folder.
  const QString data_home = qEnvironmentVariable("XDG_DATA_HOME");
  const QString base = !data_home.isEmpty() && QDir::isAbsolutePath(data_home) ? data_home
                                                                                : QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/sarovin/dictionary");
}

// Reads the arguments once from left to right. at_ is the next unread one and is shared by Parse
// and Option, since an option may take the argument after it as its value; an object is therefore
// good for a single Parse.
class CommandLine {
 public:
  explicit CommandLine(QStringList arguments) : arguments_(std::move(arguments)) {}

  // The first argument that settles the matter ends the reading: --help answers even if a bad
  // option follows it, while a bad option before it is refused first. Operands are only gathered
  // here and judged at the end, so options may stand between or after them.
  Parsed Parse() {
    Command command;
    std::vector<QString> operands;
    bool options_end = false;
    while (at_ < arguments_.size()) {
      const QString argument = arguments_[at_++];
      // A lone "-" is an operand, and so is everything after "--", which lets a file name begin
      // with a dash: -- -words.tsv out.
      if (options_end || !argument.startsWith(u'-') || argument == QStringLiteral("-")) {
        operands.push_back(argument);
      } else if (argument == QStringLiteral("--")) {
        options_end = true;
      } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
        std::fputs(kUsageLines, stdout);
        std::fputs(kHelp, stdout);
        return kDone;
      } else if (argument == QStringLiteral("--version")) {
        std::puts("lexova-build (Sarovin Dictionary) " SAROVIN_VERSION);
        return kDone;
      } else if (const std::optional<int> refused = Option(argument, command)) {
        return *refused;
      }
    }
    return Operands(std::move(command), std::move(operands));
  }

 private:
  // Takes one option into the command; an exit code when it is not one.
  std::optional<int> Option(const QString& argument, Command& command) {
    // The part before the first "=", or the whole argument if it has none; comparing name with
    // argument below thus tells whether a value was attached. "--from=csv" gives "--from".
    const QString name = argument.section(u'=', 0, 0);
    if (name == QStringLiteral("--strict") || name == QStringLiteral("--sort") || name == QStringLiteral("--install")) {
      // Even an empty value is refused, as in "--sort=".
      if (name != argument) return Refuse(name.toStdString() + " takes no value");
      (name == QStringLiteral("--strict") ? command.options.strict
       : name == QStringLiteral("--sort") ? command.options.sort
                                          : command.install) = true;
      return std::nullopt;
    }
    // Tested before a value is fetched, so that an unknown option is reported by itself and takes
    // no further argument with it.
    if (name != QStringLiteral("--from") && name != QStringLiteral("--headword-column") &&
        name != QStringLiteral("--meaning-column")) {
      return Refuse("unknown option " + argument.toStdString() + " (lexova-build --help lists the options)");
    }
    std::optional<QString> value;
    if (name != argument) {
      // Everything after the first "=", so a column name may hold one too: "--meaning-column=a=b"
      // gives "a=b".
      value = argument.section(u'=', 1);
    } else if (at_ < arguments_.size()) {
      // The next argument is taken whatever it looks like: in "--from --sort" the value is
      // "--sort", which is then refused as a format.
      value = arguments_[at_++];
    }
    // No value means the option was the last argument; an empty one comes from "--from=" or an
    // empty argument.
    if (!value || value->isEmpty()) return Refuse(name.toStdString() + " needs a value");
    if (name == QStringLiteral("--from")) {
      // An option given again replaces its earlier value, here and for the columns.
      command.format = sarovin::tools::FormatNamed(value->toStdString());
      if (!command.format) return Refuse("--from takes stardict, dictd, csv or tsv, not " + value->toStdString());
    } else {
      (name == QStringLiteral("--headword-column") ? command.options.csv_columns.headword
                                                   : command.options.csv_columns.meaning) = value->toStdString();
    }
    return std::nullopt;
  }

  static Parsed Operands(Command command, std::vector<QString> operands) {
    // One input, and the output folder as well unless --install supplies it.
    const size_t least = command.install ? 1 : 2;
    if (operands.size() < least) {
      std::fputs(kUsageLines, stderr);
      return kUsage;
    }
    if (command.install) {
      command.output_dir = InstallFolder();
    } else {
      // The last operand is the folder and has to leave the list before the rest become inputs.
      // With --install all operands are inputs, the last one too.
      command.output_dir = operands.back();
      operands.pop_back();
    }
    command.inputs = std::move(operands);
    return command;
  }

  // Hands back the exit code so that a caller can report and return in one statement.
  static int Refuse(const std::string& message) {
    PrintError(message);
    return kUsage;
  }

  QStringList arguments_;
  qsizetype at_ = 0;
};

void PrintLeftOut(std::FILE* stream, const BuildOutcome& outcome) {
  // The position in left_out is the numeric value of the LeftOutReason, as LeaveOut stores it, so
  // the cast below gives the reason back.
  for (size_t reason = 0; reason < outcome.left_out.size(); ++reason) {
    const sarovin::tools::LeftOutWords& words = outcome.left_out[reason];
    if (words.count == 0) continue;
    // The copy into a std::string gives %s the terminating zero that a string_view does not
    // promise; the temporary lives until the call is over.
    std::fprintf(stream, "lexova-build: %zu word(s) left out, %s:\n", words.count,
                 std::string(sarovin::tools::DescribeReason(static_cast<sarovin::tools::LeftOutReason>(reason))).c_str());
    for (const std::string& example : words.examples) std::fprintf(stream, "  %s\n", example.c_str());
    // With 5 words and 3 examples kept, the dots stand for the other 2.
    if (words.count > words.examples.size()) std::fprintf(stream, "  ...\n");
  }
}

void PrintSummary(const Command& command, const BuildOutcome& outcome) {
  std::printf("lexova-build: %zu headwords written to %s/%s and %s\n", outcome.headwords,
              command.output_dir.toStdString().c_str(), sarovin::HeadwordIndexFileName, sarovin::DictionaryFileName);
  if (outcome.merged > 0) {
    std::printf("lexova-build: %zu entries joined a headword given before; their meanings are added to its\n",
                outcome.merged);
  }
  // Relies on the outcome having its sources in the order of the inputs, one for one, as Build
  // passed them.
  for (size_t i = 0; i < outcome.sources.size(); ++i) {
    if (outcome.sources[i].skipped == 0) continue;
    std::printf("lexova-build: %s: %zu entries left out, holding only what a text dictionary cannot show\n",
                command.inputs[i].toStdString().c_str(), outcome.sources[i].skipped);
  }
  // Part of a successful result, hence stdout; under --strict Build sends the same list to stderr
  // as the cause of the failure.
  PrintLeftOut(stdout, outcome);
}

// Each failure is tested before the summary, which would otherwise claim files that were not
// written. Bad input and words refused by --strict give 1, a failed write gives 3.
int Build(const Command& command) {
  std::vector<Source> sources;
  for (const QString& input : command.inputs) {
    const std::filesystem::path file = FilePath(input);
    // The format is settled per file, so one run can mix glossaries, CSV files and the other kinds
    // unless --from was given.
    sources.push_back({file, command.format.value_or(sarovin::tools::FormatOfFile(file))});
  }
  const BuildOutcome outcome = sarovin::tools::BuildDictionary(sources, command.options, command.output_dir);
  if (outcome.read_failure) {
    // Printed as it comes, without the program name that PrintError puts in front; the line after
    // it tells what this means for the output.
    std::fprintf(stderr, "%s\n", outcome.read_failure->c_str());
    PrintError("bad input; nothing written");
    return kBadInput;
  }
  if (outcome.refused_left_out) {
    PrintLeftOut(stderr, outcome);
    PrintError("--strict: words were left out; nothing written");
    return kBadInput;
  }
  if (outcome.write_failure) {
    PrintError(*outcome.write_failure);
    return kCannotWrite;
  }
  PrintSummary(command, outcome);
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // The application object lets Qt SQL find its SQLite driver.
  const QCoreApplication application(argc, argv);
  // Qt's argument list is there only once the application object exists, and its first element is
  // the program itself, which mid(1) drops.
  const Parsed parsed = CommandLine(QCoreApplication::arguments().mid(1)).Parse();
  // An int in the result means that the answer or the error is already printed, so only the code
  // is left to return; otherwise get_if gives null and the Command is there to build.
  if (const int* exit_code = std::get_if<int>(&parsed)) return *exit_code;
  return Build(std::get<Command>(parsed));
}
