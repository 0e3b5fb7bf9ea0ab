/*
 * Checks how the command line becomes a CommandLine, which texts --version and --help print, and
 * which folder the dictionary is then opened from. The first three tests hand plain strings to the
 * functions and compare what comes back. The last one works on real files: it adds them to the
 * user's folder one at a time and asks for the choice again after each, so its steps depend on
 * their order.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <string>
#include <vector>

#include "tests/support/FixtureDir.h"

namespace sarovin {
namespace {

using Request = CommandLine::Request;

struct LineCase {
  // Without the program's name: the empty list stands for a start with no arguments.
  std::vector<std::string> arguments;
  Request request;
  // No value means that no folder was named. An empty name is something else, a Misuse, as the
  // rows {"--dictionary="} and {""} show.
  std::optional<std::string> folder;
  bool user_dictionary;
  std::string misuse;  // the line's part after "sarovin: ", for Misuse
};

TEST(CommandLine, ReadsTheFolderTheRequestsAndEachMisuseInOneLine) {
  // Arguments count from left to right and the first to settle the request wins: {"-h", "--bogus"}
  // is Help, yet {"--bogus", "--help"} is Misuse. "--dictionary=a=b" is cut at its first equals
  // sign only, and after "--" a name may begin with a dash.
  const std::vector<LineCase> cases = {
      {{}, Request::Window, std::nullopt, false, ""},
      {{"words"}, Request::Window, "words", false, ""},
      {{"--dictionary", "/srv/my words"}, Request::Window, "/srv/my words", false, ""},
      {{"--dictionary=a=b"}, Request::Window, "a=b", false, ""},
      {{"--", "-dash-folder"}, Request::Window, "-dash-folder", false, ""},
      {{"--user-dictionary"}, Request::Window, std::nullopt, true, ""},
      {{"--help"}, Request::Help, std::nullopt, false, ""},
      {{"-h", "--bogus"}, Request::Help, std::nullopt, false, ""},
      {{"words", "--version"}, Request::Version, std::nullopt, false, ""},
      {{"--bogus", "--help"}, Request::Misuse, std::nullopt, false, "unknown option --bogus"},
      {{"-platform", "xcb"}, Request::Misuse, std::nullopt, false, "unknown option -platform"},
      {{"-"}, Request::Misuse, std::nullopt, false, "unknown option -"},
      {{"--dictionary"}, Request::Misuse, std::nullopt, false, "--dictionary needs a folder"},
      {{"--dictionary="}, Request::Misuse, std::nullopt, false, "the dictionary folder's name is empty"},
      {{""}, Request::Misuse, std::nullopt, false, "the dictionary folder's name is empty"},
      {{"a", "b"}, Request::Misuse, std::nullopt, false, "more than one dictionary folder is named"},
      {{"--dictionary", "a", "b"}, Request::Misuse, std::nullopt, false, "more than one dictionary folder is named"},
      {{"a", "--user-dictionary"}, Request::Misuse, std::nullopt, false,
       "a dictionary folder and --user-dictionary cannot both be given"},
      {{"--user-dictionary", "--dictionary=a"}, Request::Misuse, std::nullopt, false,
       "a dictionary folder and --user-dictionary cannot both be given"},
  };
  for (const LineCase& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible in a failure: {""} shows as " []", no arguments
    // as nothing.
    for (const std::string& argument : c.arguments) shown += " [" + argument + "]";
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    // A Misuse row compares only the message, so its folder and user_dictionary are fillers; in
    // the other rows misuse is the filler.
    if (c.request == Request::Misuse) {
      EXPECT_EQ(line.misuse, "sarovin: " + c.misuse + "; sarovin --help lists the options\n") << shown;
    } else {
      EXPECT_EQ(line.folder, c.folder) << shown;
      EXPECT_EQ(line.user_dictionary, c.user_dictionary) << shown;
    }
  }
}

TEST(CommandLine, TheVersionIsTheProjectsAndTheHelpNamesEveryOption) {
  // SAROVIN_EXPECTED_VERSION must expand to a string literal, as the compiler joins it to its
  // neighbours.
  EXPECT_EQ(VersionText(), "sarovin (Sarovin Dictionary) " SAROVIN_EXPECTED_VERSION "\n");
  for (const char* option : {"--dictionary FOLDER", "--user-dictionary", "--help", "--version",
                             "~/.local/share/sarovin/dictionary"}) {
    EXPECT_NE(HelpText().find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, TheUsersFolderIsInAnAbsoluteXdgDataHomeElseInHome) {
  EXPECT_EQ(UserDictionaryFolder("/data", "/home/me"), "/data/sarovin/dictionary");
  EXPECT_EQ(UserDictionaryFolder("", "/home/me"), "/home/me/.local/share/sarovin/dictionary");
  // A relative XDG_DATA_HOME counts as unset, so HOME decides.
  EXPECT_EQ(UserDictionaryFolder("relative/data", "/home/me"), "/home/me/.local/share/sarovin/dictionary");
  EXPECT_EQ(UserDictionaryFolder("", ""), std::nullopt);
}

// The files of the user's folder decide; the command line's folder is taken as named.
TEST(CommandLine, TheUsersDictionaryIsOpenedOnlyWhereBothFilesAreThere) {
  const fixture::FixtureDir home;
  const std::string data_home = home.path() + "/data";
  const std::string user_folder = data_home + "/sarovin/dictionary";
  CommandLine user_line;
  user_line.user_dictionary = true;
  // Both lambdas choose afresh at each call, so they see the files written since the last one.
  auto chosen_path = [&] {
    return ChooseDictionaryFolder(user_line, data_home, home.path()).folder.PathOf("lexova.dtb");
  };
  auto why = [&] { return ChooseDictionaryFolder(user_line, data_home, home.path()).why; };

  // A bare file name is relative to the working directory, the fallback.
  EXPECT_EQ(chosen_path(), "lexova.dtb");
  EXPECT_EQ(why(), "the working directory, as the user's dictionary folder " + user_folder + " lacks either file");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(user_folder)));
  // An empty file will do: the choice looks at whether it is there, not at its content.
  home.WriteFile("data/sarovin/dictionary/allindex.idx", "");
  EXPECT_EQ(chosen_path(), "lexova.dtb");
  EXPECT_EQ(why(), "the working directory, as the user's dictionary folder " + user_folder + " lacks lexova.dtb");
  home.WriteFile("data/sarovin/dictionary/lexova.dtb", "");
  EXPECT_EQ(chosen_path(), user_folder + "/lexova.dtb");
  EXPECT_EQ(why(), "the user's dictionary " + user_folder + ", which holds both files");

  EXPECT_EQ(ChooseDictionaryFolder(user_line, "", "").why,
            "the working directory, as neither XDG_DATA_HOME nor HOME names the user's data folder");
  CommandLine named_line;
  // This folder does not exist and the user's now holds both files, yet the named one is taken.
  named_line.folder = "nowhere";
  const FolderChoice named = ChooseDictionaryFolder(named_line, data_home, home.path());
  EXPECT_EQ(named.folder.PathOf("allindex.idx"), "nowhere/allindex.idx");
  EXPECT_EQ(named.why, "the dictionary folder nowhere, named on the command line");
  // Without --user-dictionary even a complete user's folder is passed over.
  EXPECT_EQ(ChooseDictionaryFolder({}, data_home, home.path()).folder.PathOf("allindex.idx"), "allindex.idx");
}

}  // namespace
}  // namespace sarovin
