/*
 * Each test writes bytes to a file in a fixture folder, loads it with LoadHeadwordIndex and
 * compares the slots of a HeadwordTable, numbered from 1, with the expected lines. The Load
 * helpers turn the table into a vector for the tests of line splitting and table size. The failure
 * tests go through LoadCatching and ExpectCaughtFailure, which separate catching an exception from
 * examining it, so that a test can put process limits back in between.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <exception>
#include <vector>

#include "data/Failure.h"
#include "data/HeadwordIndex.h"
#include "tests/support/FixtureDir.h"
#include "tests/support/NumberedLines.h"
#include "tests/support/OrdinaryUserRights.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;
using fixture::NumberedLines;
using fixture::OrdinaryUserRights;

// One byte per letter, so lengths in these tests count bytes and letters alike.
const std::string kKo = "\xA1";   // ก
const std::string kKho = "\xA2";  // ข

// Loads the bytes as an index file and returns the filled filled, up to the last non-empty one.
std::vector<std::string> Load(const std::string& bytes, HeadwordTable& table) {
  FixtureDir dir;
  LoadHeadwordIndex(dir.WriteFile("allindex.idx", bytes), table);
  // Stays 0 when every slot is empty, which gives an empty vector. Gaps before the last filled
  // slot are kept, but empty lines at the end vanish, so only SlotCount or FilledCount can show
  // those.
  int last = 0;
  for (int k = 1; k <= table.SlotCount(); ++k) {
    if (!table.Slot(k).empty()) last = k;
  }
  std::vector<std::string> filled;
  for (int k = 1; k <= last; ++k) filled.emplace_back(table.Slot(k));
  return filled;
}

std::vector<std::string> Load(const std::string& bytes) {
  HeadwordTable table;
  return Load(bytes, table);
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> filled;
};

TEST(LoadHeadwordIndex, SplitsLinesByTheFileRules) {
  // Exactly as many bytes as a slot keeps, so a single further byte is already cut.
  const std::string forty(40, '\xC1');
  const std::vector<LineCase> cases = {
      {"CR LF after every line", kKo + "\r\n" + kKho + "\r\n", {kKo, kKho}},
      {"last line without a line end", kKo + "\r\n" + kKho, {kKo, kKho}},
      {"an empty line uses its slot", kKo + "\r\n\r\n" + kKho + "\r\n", {kKo, "", kKho}},
      {"a lone CR ends a line", kKo + "\r" + kKho + "\r", {kKo, kKho}},
      {"LF alone is an ordinary byte", kKo + "\n" + kKho + "\n", {kKo + "\n" + kKho + "\n"}},
      {"0x1A ends the data", kKo + "\r\n\x1A" + kKho + "\r\n", {kKo}},
      {"0x1A inside a line ends it", kKo + "\x1A" + kKho, {kKo}},
      {"a 40-byte line loads whole", forty + "\r\n" + kKho, {forty, kKho}},
      {"a 41-byte line is cut at 40", forty + "\xC2\r\n" + kKho, {forty, kKho}},
      {"a very long line is cut and the next line follows", forty + std::string(100000, 'x') + "\r\n" + kKho,
       {forty, kKho}},
      {"a long line ended by CR alone", forty + "xyz\r" + kKho, {forty, kKho}},
      {"CR CR LF: the second CR ends an empty line", kKo + "\r\r\n" + kKho, {kKo, "", kKho}},
      {"an empty file", "", {}},
      {"a file starting with 0x1A", "\x1A" + kKo + "\r\n", {}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(Load(c.bytes), c.filled) << c.name;
  }
}

TEST(LoadHeadwordIndex, LfOnlyFileFillsOnlyTheFirstSlotWithItsFirst40Bytes) {
  std::string bytes;
  // 30 pairs make 60 bytes without a CR, hence one line; the cut at 40 keeps the first 20 pairs.
  for (int i = 0; i < 30; ++i) bytes += kKo + "\n";
  HeadwordTable table;
  const auto filled = Load(bytes, table);
  // Stops the test here on a wrong size, since filled[0] would be out of range in an empty vector.
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0], bytes.substr(0, 40));
}

TEST(LoadHeadwordIndex, AFullFileFillsEverySlot) {
  HeadwordTable table;
  const auto filled = Load(NumberedLines("w", 1, HeadwordSlotCount), table);
  ASSERT_EQ(filled.size(), static_cast<size_t>(HeadwordSlotCount));
  EXPECT_EQ(table.Slot(1), "w1");
  EXPECT_EQ(table.Slot(HeadwordSlotCount), "w4359");
}

TEST(LoadHeadwordIndex, ALongerFileGrowsTheTableToItsLines) {
  HeadwordTable table;
  // The added CR LF makes one more, empty line: 4359 + 500 + 1 = 4860 slots, while the returned
  // vector ends at 4859.
  const auto filled = Load(NumberedLines("w", 1, HeadwordSlotCount + 500) + "\r\n", table);
  ASSERT_EQ(filled.size(), static_cast<size_t>(HeadwordSlotCount + 500));
  EXPECT_EQ(table.Slot(HeadwordSlotCount + 500), "w4859");
  EXPECT_EQ(table.SlotCount(), HeadwordSlotCount + 501) << "the empty last line uses its slot";
}

TEST(LoadHeadwordIndex, AShortFileStillHasTheClassicTablesSlots) {
  HeadwordTable table;
  Load(NumberedLines("w", 1, 3), table);
  // FilledCount follows the lines read, SlotCount the size of the table, so slots past the third
  // can be read and are empty.
  EXPECT_EQ(table.FilledCount(), 3);
  EXPECT_EQ(table.SlotCount(), HeadwordSlotCount);
  EXPECT_EQ(table.Slot(HeadwordSlotCount), "");
}

// The file is read in blocks of a mebibyte: a line end, or a line, split between two blocks.
TEST(LoadHeadwordIndex, LinesAcrossTheBlocksOfTheRead) {
  constexpr size_t kBlock = 1 << 20;
  // One byte short of a block: the CR that follows is the block's last byte and the LF opens the
  // next. With the "y" added, the block is full and CR LF starts the second one.
  const std::string first_line(kBlock - 1, 'x');
  // The leading CRs leave three bytes of the first block, which the three letters fill; the CR
  // ending their line is the second block's first byte. The expected lines number kBlock - 1, so
  // HeadwordSlotLimit must not be below that.
  std::vector<std::string> empty_lines_then_two(kBlock - 3, "");
  empty_lines_then_two.push_back(kKo + kKho + kKo);
  empty_lines_then_two.push_back(kKho);
  const std::vector<LineCase> cases = {
      {"CR at a block's end, LF at the next one's start", first_line + "\r\n" + kKho, {first_line.substr(0, 40), kKho}},
      {"CR LF after the block's end", first_line + "y\r\n" + kKho, {first_line.substr(0, 40), kKho}},
      {"a short line across the boundary", std::string(kBlock - 3, '\r') + kKo + kKho + kKo + "\r" + kKho,
       empty_lines_then_two},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Load(c.bytes), c.filled) << c.name;
}

TEST(LoadHeadwordIndex, LinesPastTheLimitAreLeftOutAndSaidSo) {
  HeadwordTable table;
  FixtureDir dir;
  // Each CR ends an empty line and takes a slot, so the letter is on line HeadwordSlotLimit + 1.
  // FilledCount counts these empty lines too.
  const std::string path = dir.WriteFile("allindex.idx", std::string(HeadwordSlotLimit, '\r') + kKo + "\r\n");
  EXPECT_TRUE(LoadHeadwordIndex(path, table).lines_left_out);
  EXPECT_EQ(table.FilledCount(), HeadwordSlotLimit);
  HeadwordTable full;
  // The last CR ends the last line that fits and starts no other, so nothing is left out.
  const std::string exactly = dir.WriteFile("exactly.idx", std::string(HeadwordSlotLimit, '\r'));
  EXPECT_FALSE(LoadHeadwordIndex(exactly, full).lines_left_out);
  EXPECT_EQ(full.FilledCount(), HeadwordSlotLimit);
}

// Loads the file, handing back what it threw (null when nothing), to be examined later.
std::exception_ptr LoadCatching(const std::string& path, HeadwordTable& table) {
  try {
    LoadHeadwordIndex(path, table);
  } catch (...) {
    // The pointer keeps the exception alive after this handler ends.
    return std::current_exception();
  }
  return nullptr;
}

// Expects a load to have failed with the message and to have left every slot empty.
void ExpectCaughtFailure(std::exception_ptr caught, const HeadwordTable& table, const std::string& path,
                         const std::string& message) {
  try {
    // Rethrowing a null pointer is undefined, so a load that threw nothing is reported as a
    // failure instead. An exception of a type other than Failure passes through to the test
    // framework.
    if (caught) std::rethrow_exception(caught);
    ADD_FAILURE() << "no failure for " << path;
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), message) << path;
  }
  for (int k = 1; k <= HeadwordSlotCount; ++k) ASSERT_TRUE(table.Slot(k).empty());
}

void ExpectFailure(const std::string& path, const std::string& message) {
  HeadwordTable table;
  ExpectCaughtFailure(LoadCatching(path, table), table, path, message);
}

TEST(LoadHeadwordIndex, FailuresCarryTheMessageOfTheirCause) {
  FixtureDir dir;
  // A plain file used as a folder in a path, and a name of 5000 bytes, which is over the system's
  // limit, are different errors that share one message.
  const std::string file = dir.WriteFile("plain", kKo);
  QDir(QString::fromStdString(dir.path())).mkdir(QStringLiteral("folder"));
  ExpectFailure(dir.Path("allindex.idx"), "File not found");
  ExpectFailure(dir.Path("folder"), "File access denied");
  ExpectFailure(file + "/allindex.idx", "Invalid filename");
  ExpectFailure(dir.Path(std::string(5000, 'n')), "Invalid filename");
}

TEST(LoadHeadwordIndex, AFileWithoutReadPermissionIsAccessDenied) {
  FixtureDir dir;
  // The folder open to all, so that only the file's own mode can refuse the open.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string file = dir.WriteFile("allindex.idx", kKo);
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  {
    // Limited to this block so that it is gone before the next chmod, which needs the file's owner
    // or a privileged process.
    const OrdinaryUserRights user;
    HeadwordTable table;
    EXPECT_EQ(LoadCatching(file, table), nullptr) << "the same file, readable by all, loads";
    EXPECT_EQ(table.Slot(1), kKo);
  }
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  // Declared after dir and so destroyed before it: the folder's own destructor runs without this
  // object.
  const OrdinaryUserRights user;
  ExpectFailure(file, "File access denied");
}

TEST(LoadHeadwordIndex, RunningOutOfFileHandlesIsTooManyOpenFiles) {
  FixtureDir dir;
  const std::string file = dir.WriteFile("allindex.idx", kKo);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int spare = ::dup(0);  // the lowest free descriptor tells how many are in use
  ::close(spare);
  rlimit tight = saved;
  // The limit is one above the highest descriptor a process may open. With 0, 1 and 2 in use,
  // spare is 3, and a limit of 3 leaves no number for the index file. Only the soft limit changes,
  // so it may be raised again without privileges.
  tight.rlim_cur = static_cast<rlim_t>(spare);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
  HeadwordTable table;
  // Catching here lets the next line restore the limit even when the load throws.
  const std::exception_ptr caught = LoadCatching(file, table);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  // Examined only with the descriptors back: the sanitizers' type checks open a pipe of their own.
  ExpectCaughtFailure(caught, table, file, "Too many open files");
}

TEST(IndexFailureMessage, OtherErrorsAreNumbered) {
  // The number is the errno value itself, 5 for EIO and 28 for ENOSPC on Linux.
  EXPECT_EQ(IndexFailureMessage(EIO), "I/O error 5");
  EXPECT_EQ(IndexFailureMessage(ENOSPC), "I/O error 28");
}

}  // namespace
}  // namespace sarovin
