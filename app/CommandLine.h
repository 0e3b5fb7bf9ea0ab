#pragma once
// The program's command line: which dictionary folder to open, or a request for the help or the
// version. It is read before Qt starts, so that --help and --version are answered without a
// display; the toolkit is given none of it.

#include <optional>
#include <string>
#include <vector>

#include "data/DictionaryFolder.h"

namespace sarovin {

struct CommandLine {
  enum class Request { Window, Help, Version, Misuse };
  Request request = Request::Window;
  std::optional<std::string> folder;  // --dictionary FOLDER, --dictionary=FOLDER or FOLDER
  bool user_dictionary = false;       // --user-dictionary
  std::string misuse;                 // for Misuse: the line for standard error, ending in a line feed
};

// The arguments after the program's name, read from the left; the first request for the help or
// the version, or the first misuse, ends the reading.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// What --help and --version print.
std::string HelpText();
std::string VersionText();

// The user's own dictionary folder: sarovin/dictionary in XDG_DATA_HOME where that is an absolute
// path, else in ~/.local/share. None without either.
std::optional<std::string> UserDictionaryFolder(const std::string& xdg_data_home, const std::string& home);

struct FolderChoice {
  DictionaryFolder folder;
  std::string why;  // which folder and why, in UTF-8, for the log
};

// The folder the command line names; with --user-dictionary, the user's own where both files are
// there (whatever they hold: a pair that cannot be read is reported as any other), else the
// working directory (where the menu entry starts the program: the bundled sample); without
// either, the working directory.
FolderChoice ChooseDictionaryFolder(const CommandLine& line, const std::string& xdg_data_home, const std::string& home);

}  // namespace sarovin
