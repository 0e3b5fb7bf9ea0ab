/*
 * Builds the hostile folder entries and the small working files that the robustness tests open the
 * window on, and holds the steps those tests share. Makers throw when a system call fails, so a
 * test cannot go on without its fixture. A test takes a fingerprint after its files are made, and
 * the closing checks compare the folder with it.
 */
#include "tests/robustness/HostileFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QTest>
#include <cstring>
#include <random>
#include <stdexcept>

#include "tests/support/NumberedLines.h"

namespace sarovin::fixture {

std::string RandomBytes(size_t count, unsigned seed) {
  // A fixed seed repeats the same bytes on each run, so a failure can be reproduced.
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(byte(generator));
  return bytes;
}

std::string NumberedIndexLines(int count) { return NumberedLines("\xA1", 1, count); }

void MakeFolder(const FixtureDir& dir, const char* name) {
  if (!QDir(QString::fromStdString(dir.path())).mkdir(QString::fromUtf8(name))) throw std::runtime_error("mkdir failed");
}

void MakeNamedPipe(const FixtureDir& dir, const char* name) {
  if (::mkfifo(dir.Path(name).c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
}

void MakeSocket(const FixtureDir& dir, const char* name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = dir.Path(name);
  // Equal length is refused too, because the copy below needs one more byte for the terminating
  // null.
  if (path.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  // The name made by bind stays in the folder after the descriptor is closed.
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("cannot make a socket");
}

void MakeLinkToEndlessDevice(const FixtureDir& dir, const char* name) { MakeLink(dir, name, "/dev/zero"); }

// A relative target is resolved from the link's own folder, not the working directory.
void MakeLink(const FixtureDir& dir, const char* name, const char* target) {
  if (::symlink(target, dir.Path(name).c_str()) != 0) throw std::runtime_error("symlink failed");
}

void WriteWorkingDatabase(const FixtureDir& dir) {
  dir.WriteDictionary("lexova.dtb", {{"กกุธานที", "river"}, {"กา", "crow"}, {"ข้าว", "rice"}});
}

void HostileFileTest::WriteWorkingIndex() { dir_.WriteFile("allindex.idx", T("กกุธานที\r\nกา\r\nข้าว\r\n")); }

void HostileFileTest::ExpectNothingWrittenOnClosing(const std::string& before) {
  // The window must be destroyed first, so that anything written while closing shows in the
  // fingerprint.
  form_.reset();
  EXPECT_EQ(Fingerprint(), before) << "once the window has closed";
}

void HostileFileTest::ExpectNothingWrittenOpenOrOnClosing(const std::string& before) {
  EXPECT_EQ(Fingerprint(), before) << "while the window is open";
  ExpectNothingWrittenOnClosing(before);
}

void HostileFileTest::ClickKeyThenSearchButton() {
  QTest::mouseClick(Form().Key(1), Qt::LeftButton);
  // The key starts a search of its own; waiting keeps it apart from the button's, so a broken
  // database gives 1 + 1 + 1 = 3 reports, counting start-up.
  WaitForSearch();
  QTest::mouseClick(Form().SearchB, Qt::LeftButton);
}

}  // namespace sarovin::fixture
