#pragma once
// Data files made to break the program, and a window fixture that opens on them as they stand.

#include <functional>
#include <string>
#include <string_view>

#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {

// Bytes from a fixed seed, the same in every run.
std::string RandomBytes(size_t count, unsigned seed);

// Lines "ก1", "ก2" ... in code page 874, each ended by CR LF.
std::string NumberedIndexLines(int count);

// Files that are not files under the name in the folder: a folder; a named pipe, whose opening waits
// for a writer; a socket, which cannot be opened; a device that never ends.
void MakeFolder(const FixtureDir& dir, const char* name);
void MakeNamedPipe(const FixtureDir& dir, const char* name);
void MakeSocket(const FixtureDir& dir, const char* name);
void MakeLinkToEndlessDevice(const FixtureDir& dir, const char* name);
// A symbolic link under the name to the target, which is named from the folder.
void MakeLink(const FixtureDir& dir, const char* name, const char* target);

// A working database: the default headword and a few words beginning with ก.
void WriteWorkingDatabase(const FixtureDir& dir);

class HostileFileTest : public WindowTest {
 protected:
  void WriteWorkingDatabase() { fixture::WriteWorkingDatabase(dir_); }
  void WriteWorkingIndex();
  // Opens the window on the files in the folder as they stand: the fixture writes none.
  void OpenOnFolder() { Open({.index = false, .database = false}); }
  std::string Fingerprint() const { return FolderFingerprint(dir_.path()); }
  // Closes the window; the folder must be as it was (`before`, its Fingerprint): nothing in it
  // written, created or removed, closing included.
  void ExpectNothingWrittenOnClosing(const std::string& before);
  // The same, with the folder as it was while the window is still open too.
  void ExpectNothingWrittenOpenOrOnClosing(const std::string& before);

  // Clicks the key ก (a search after the program delay), then the search button.
  void ClickKeyThenSearchButton();
};

// Makes a case's files in the test's folder.
using MakeFiles = std::function<void(const FixtureDir& dir)>;

// A hostile-file test run for each case of a table; the case's `name` names the test.
template <typename Case>
class HostileFileCaseTest : public HostileFileTest, public ::testing::WithParamInterface<Case> {};

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace sarovin::fixture
