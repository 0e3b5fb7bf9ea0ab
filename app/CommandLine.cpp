/*
 * Works in two steps: ReadCommandLine turns the raw arguments into a CommandLine, and
 * ChooseDictionaryFolder turns that into the folder to open with a sentence saying why. Reading
 * the arguments looks at no file; the choice looks for files only under --user-dictionary. Misuse
 * comes back as a value with its message ready, not as an exception, so a caller checks the
 * request before it uses the folder.
 */
#include "app/CommandLine.h"

#include <QFile>

#include "app/DictionarySettings.h"
#include "data/DictionaryStore.h"
#include "data/FileKind.h"
#include "data/HeadwordIndex.h"

namespace sarovin {
namespace {

constexpr const char* kDictionaryOption = "--dictionary";

// Starts from a fresh CommandLine, so anything read earlier is dropped: "/a --help" gives Help
// with no folder.
CommandLine Requesting(CommandLine::Request request) {
  CommandLine line;
  line.request = request;
  return line;
}

CommandLine Misuse(const std::string& what) {
  CommandLine line = Requesting(CommandLine::Request::Misuse);
  line.misuse = "sarovin: " + what + "; sarovin --help lists the options\n";
  return line;
}

// For messages only: the folder is opened by the bytes that were given, not by this decoded text.
std::string InUtf8(const std::string& path) { return QFile::decodeName(path.c_str()).toStdString(); }

// What a folder without the whole pair lacks.
std::string Lacking(const PairSight& sight) {
  // Expects at least one file to be absent. Past this line exactly one is, so an index that is
  // present means the database is what lacks.
  if (!sight.index.present && !sight.database.present) return "either file";
  return sight.index.present ? DictionaryFileName : HeadwordIndexFileName;
}

}  // namespace

// The checks at the foot of the loop run after each argument, so the order decides: "/a
// --user-dictionary --help" is misuse, while "/a --help --user-dictionary" gives the help.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<std::string> folder;
    // After "--", a name such as "-old" is taken as a folder. An empty argument comes here too and
    // is refused below.
    if (options_ended || !argument.starts_with('-')) {
      folder = argument;
    } else if (argument == "--") {
      options_ended = true;
      continue;
    } else if (argument == "--help" || argument == "-h") {
      return Requesting(CommandLine::Request::Help);
    } else if (argument == "--version") {
      return Requesting(CommandLine::Request::Version);
    } else if (argument == "--user-dictionary") {
      line.user_dictionary = true;
    } else if (argument == kDictionaryOption) {
      if (i + 1 == arguments.size()) return Misuse("--dictionary needs a folder");
      // Takes the next argument whatever it looks like, so "--dictionary --help" names a folder
      // called "--help".
      folder = arguments[++i];
    } else if (argument.starts_with(std::string(kDictionaryOption) + '=')) {
      // The option has 12 characters, so "--dictionary=/a" is cut at 13 and leaves "/a";
      // "--dictionary=" leaves an empty name, refused below.
      folder = argument.substr(std::string_view(kDictionaryOption).size() + 1);
    } else {
      return Misuse("unknown option " + InUtf8(argument));
    }
    if (folder) {
      if (folder->empty()) return Misuse("the dictionary folder's name is empty");
      if (line.folder) return Misuse("more than one dictionary folder is named");
      line.folder = std::move(folder);
    }
    if (line.folder && line.user_dictionary) {
      return Misuse("a dictionary folder and --user-dictionary cannot both be given");
    }
  }
  return line;
}

std::string HelpText() {
  return "Usage: sarovin [--dictionary FOLDER | FOLDER | --user-dictionary]\n"
         "Opens the window of Sarovin Dictionary on the dictionary in FOLDER, its headword index\n"
         "allindex.idx and its database lexova.dtb; without a folder, on the dictionary in the working\n"
         "directory. Nothing is written.\n"
         "\n"
         "  --dictionary FOLDER  read the dictionary in FOLDER (so does FOLDER alone)\n"
         "  --user-dictionary    read the user's own dictionary, in $XDG_DATA_HOME/sarovin/dictionary\n"
         "                       (~/.local/share/sarovin/dictionary), where both files are there, else\n"
         "                       the one in the working directory; the menu entry starts the program so,\n"
         "                       in the folder of the bundled sample dictionary\n"
         "  -h, --help           print this help and exit\n"
         "  --version            print the version and exit\n"
         "\n"
         "lexova-build makes the two files from a word list; see sarovin(1) and lexova-build(1).\n";
}

std::string VersionText() { return std::string("sarovin (Sarovin Dictionary) ") + settings::ProgramVersion + "\n"; }

std::optional<std::string> UserDictionaryFolder(const std::string& xdg_data_home, const std::string& home) {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
  if (xdg_data_home.starts_with('/')) return xdg_data_home + "/sarovin/dictionary";
  // An empty home would otherwise give "/.local/share/sarovin/dictionary", a path at the root of
  // the file system.
  if (home.empty()) return std::nullopt;
  return home + "/.local/share/sarovin/dictionary";
}

FolderChoice ChooseDictionaryFolder(const CommandLine& line, const std::string& xdg_data_home, const std::string& home) {
  // A folder named outright is taken without looking into it, and there is no falling back from
  // it.
  if (line.folder) {
    return {DictionaryFolder(*line.folder), "the dictionary folder " + InUtf8(*line.folder) + ", named on the command line"};
  }
  if (!line.user_dictionary) return {DictionaryFolder(), "the working directory, as no folder is named"};
  const std::optional<std::string> user_folder = UserDictionaryFolder(xdg_data_home, home);
  if (!user_folder) {
    return {DictionaryFolder(), "the working directory, as neither XDG_DATA_HOME nor HOME names the user's data folder"};
  }
  const DictionaryFolder user(*user_folder);
  // One look serves both the test and the reason given below, so the two cannot disagree about
  // which file was there.
  const PairSight sight = user.LookAtPair();
  if (sight.index.present && sight.database.present) {
    return {user, "the user's dictionary " + InUtf8(*user_folder) + ", which holds both files"};
  }
  return {DictionaryFolder(),
          "the working directory, as the user's dictionary folder " + InUtf8(*user_folder) + " lacks " + Lacking(sight)};
}

}  // namespace sarovin
