// allindex.idx made to break the window: a file that cannot be read ends in the error box and the
// window goes on searching the database; any bytes at all load without a fault; a huge file costs
// only the lines the slots take; nothing in the folder is ever written.

#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <fstream>

#include "app/controls/ResultList.h"
#include "data/HeadwordIndex.h"
#include "tests/robustness/HostileFiles.h"
#include "tests/support/OrdinaryUserRights.h"

namespace sarovin::fixture {
namespace {

constexpr qint64 kHundredMegabytes = 100LL << 20;

// The index's lines for every slot and a thousand more, then zeros up to 100 MB. The zeros take no
// disk: the file is extended, not written.
std::string WriteHundredMegabyteIndex(const FixtureDir& dir) {
  const std::string file = dir.WriteFile("allindex.idx", NumberedIndexLines(HeadwordSlotCount + 1000));
  if (!QFile::resize(QString::fromStdString(file), kHundredMegabytes)) throw std::runtime_error("cannot extend " + file);
  return file;
}

// Every line is read however large the file; the zeros at its end are one last line, of which
// only 40 bytes are kept.
TEST(HugeIndexFile, LoadsEveryLineAndFortyBytesOfItsHugeLastLine) {
  const FixtureDir dir;
  const std::string file = WriteHundredMegabyteIndex(dir);
  HeadwordTable headwords;
  LoadHeadwordIndex(file, headwords);
  EXPECT_EQ(headwords.Slot(1), "\xA1" "1");
  EXPECT_EQ(headwords.Slot(HeadwordSlotCount + 1000), "\xA1" "5359");
  EXPECT_EQ(headwords.Slot(HeadwordSlotCount + 1001), std::string(MaxHeadwordLength, '\0'));
  EXPECT_EQ(headwords.FilledCount(), HeadwordSlotCount + 1001);
}

struct HostileIndex {
  const char* name;
  MakeFiles make;
  const char* message;            // the reported message; empty when the file loads
  std::vector<ThaiText> first_slots;  // the first slots' text after loading
  bool as_ordinary_user = false;  // opened without root's rights to read anything
};

const std::string kFortyKo(40, '\xA1');

const std::vector<HostileIndex> kHostileIndexes = {
    {"RandomBytes", [](const FixtureDir& dir) { dir.WriteFile("allindex.idx", RandomBytes(64 * 1024, 2)); }, "", {}},
    {"Empty", [](const FixtureDir& dir) { dir.WriteFile("allindex.idx", ""); }, "", {""}},
    {"HundredMegabytes", WriteHundredMegabyteIndex, "", {"\xA1" "1", "\xA1" "2"}},
    {"OneTenMegabyteLine",
     [](const FixtureDir& dir) { dir.WriteFile("allindex.idx", std::string(10 << 20, '\xA1') + "\r\n" + NumberedIndexLines(2)); },
     "", {kFortyKo, "\xA1" "1", "\xA1" "2"}},
    {"Directory", [](const FixtureDir& dir) { MakeFolder(dir, "allindex.idx"); },
     "File access denied", {""}},
    // Each would keep the start-up waiting for ever.
    {"NamedPipe", [](const FixtureDir& dir) { MakeNamedPipe(dir, "allindex.idx"); },
     "allindex.idx is a named pipe, not a regular file", {""}},
    {"Socket", [](const FixtureDir& dir) { MakeSocket(dir, "allindex.idx"); },
     "allindex.idx is a socket, not a regular file", {""}},
    {"EndlessDevice", [](const FixtureDir& dir) { MakeLinkToEndlessDevice(dir, "allindex.idx"); },
     "allindex.idx is a character device, not a regular file", {""}},
    {"NoReadPermission",
     [](const FixtureDir& dir) {
       const std::string file = dir.WriteFile("allindex.idx", NumberedIndexLines(3));
       // The folder and the database stay open to everybody; only the index is closed.
       if (::chmod(file.c_str(), 0) != 0 || ::chmod(dir.path().c_str(), 0711) != 0) throw std::runtime_error("chmod");
     },
     "File access denied", {""}, true},
};

void PrintTo(const HostileIndex& index, std::ostream* out) { *out << index.name; }

class HostileIndexTest : public HostileFileCaseTest<HostileIndex> {
 protected:
  // Root reads any file: the window is made under an ordinary user's rights, given back after.
  void OpenAsOrdinaryUser() {
    const OrdinaryUserRights user;
    OpenOnFolder();
  }
};

TEST_P(HostileIndexTest, IsLoadedOrReportedAndTheWindowSearchesOn) {
  const HostileIndex& index = GetParam();
  WriteWorkingDatabase();
  index.make(dir_);
  const std::string before = Fingerprint();
  index.as_ordinary_user ? OpenAsOrdinaryUser() : OpenOnFolder();
  if (*index.message != '\0') {
    EXPECT_EQ(reported_, std::vector<ThaiText>{index.message});
  } else {
    EXPECT_EQ(reported_, std::vector<ThaiText>{});
    EXPECT_EQ(Form().sg1->RowCount(), Form().Headwords().SlotCount());
  }
  for (size_t i = 0; i < index.first_slots.size(); ++i) {
    EXPECT_EQ(Form().Headwords().Slot(static_cast<int>(i + 1)), index.first_slots[i]) << "slot " << i + 1;
  }
  for (int k = 1; k <= Form().Headwords().SlotCount(); ++k) {
    ASSERT_EQ(Form().Headwords().Slot(k).find('\r'), std::string::npos) << "slot " << k;
  }

  const size_t reported_at_start = reported_.size();
  ClickKeyThenSearchButton();
  QTest::mouseClick(Form().GuessB, Qt::LeftButton);
  EXPECT_EQ(reported_.size(), reported_at_start) << "the index is read once; the searches work";
  EXPECT_EQ(SearchText(), T("ก"));
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
  EXPECT_TRUE(Form().isVisible());
  ExpectNothingWrittenOpenOrOnClosing(before);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileIndexTest, ::testing::ValuesIn(kHostileIndexes), CaseName);

}  // namespace
}  // namespace sarovin::fixture
