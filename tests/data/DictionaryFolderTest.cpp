/*
 * Checks how a dictionary folder builds the paths of its files, adds its name to failures and
 * notices that a file was replaced. Two of the tests run their steps through FailureOf, which
 * turns a thrown Failure into text that can be compared. The tests that touch the disk each make
 * their own FixtureDir, so they share no files.
 */
#include "data/DictionaryFolder.h"

#include <gtest/gtest.h>

#include "data/DictionaryStore.h"
#include "data/Failure.h"
#include "data/HeadwordIndex.h"
#include "tests/support/FixtureDir.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;

TEST(DictionaryFolder, NamesEachFileInItsFolderOrBareInTheWorkingDirectory) {
  EXPECT_EQ(DictionaryFolder().PathOf(HeadwordIndexFileName), "allindex.idx");
  EXPECT_EQ(DictionaryFolder("words").PathOf(HeadwordIndexFileName), "words/allindex.idx");
  // A slash already at the end is not doubled, and the root "/" gives "/lexova.dtb", not
  // "//lexova.dtb".
  EXPECT_EQ(DictionaryFolder("/srv/words/").PathOf(DictionaryFileName), "/srv/words/lexova.dtb");
  EXPECT_EQ(DictionaryFolder("/").QtPathOf(DictionaryFileName), QStringLiteral("/lexova.dtb"));
}

// Only a Failure is caught; another exception escapes and fails the test. A step that ends
// normally gives "no failure".
std::string FailureOf(const DictionaryFolder& folder, const std::function<void()>& step) {
  try {
    folder.Reading(step);
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "no failure";
}

// The name is decoded from the file system's encoding and said in code page 874; a character it
// cannot hold becomes '?', and a byte that is no UTF-8 is not taken as a Thai letter.
TEST(DictionaryFolder, AFailureOfAFolderNamedNamesItAndOneOfTheWorkingDirectoryKeepsItsText) {
  const auto fail = [] { throw Failure("File not found"); };
  EXPECT_EQ(FailureOf(DictionaryFolder(), fail), "File not found");
  EXPECT_EQ(FailureOf(DictionaryFolder("/srv/คำ"), fail), "File not found in the dictionary folder /srv/" + ThaiFromUtf8("คำ"));
  // One '?' stands for each character, not each byte: three Cyrillic letters are six bytes of
  // UTF-8.
  EXPECT_EQ(FailureOf(DictionaryFolder("/srv/дом"), fail), "File not found in the dictionary folder /srv/???");
  // 0xA1 alone is ก in code page 874, so finding it in the message would mean the raw byte had
  // passed through.
  const std::string message = FailureOf(DictionaryFolder("/srv/\xA1"), fail);
  EXPECT_EQ(message.find('\xA1'), std::string::npos) << message;
  EXPECT_EQ(FailureOf(DictionaryFolder("/srv"), [] {}), "no failure");
}

TEST(DictionaryFolder, TheReadersOfAFolderNameItInTheirFailuresAndWriteNothing) {
  const FixtureDir dir;
  const DictionaryFolder folder(dir.Path("missing"));
  HeadwordTable table;
  // The outer folder has no name and adds nothing, so the suffix must come from the reader itself.
  EXPECT_EQ(FailureOf(DictionaryFolder(), [&] { LoadHeadwordIndex(folder, table); }),
            "File not found in the dictionary folder " + dir.Path("missing"));
  DictionaryStore store(folder);
  const std::string message = FailureOf(DictionaryFolder(), [&] { store.LookUpExact(DefaultHeadword); });
  EXPECT_TRUE(message.starts_with("unable to open database file")) << message;
  EXPECT_TRUE(message.ends_with(" in the dictionary folder " + dir.Path("missing"))) << message;
  EXPECT_EQ(fixture::FolderFingerprint(dir.path()), "");
}

TEST(DictionaryFolder, ThePairsSightChangesWhenEitherFileIsReplaced) {
  const FixtureDir dir;
  const DictionaryFolder folder(dir.path());
  const PairSight nothing = folder.LookAtPair();
  EXPECT_FALSE(nothing.index.present || nothing.database.present);
  dir.WriteFile("allindex.idx", "a\r\n");
  dir.WriteFile("lexova.dtb", "");
  const PairSight both = folder.LookAtPair();
  EXPECT_TRUE(both.index.present && both.database.present);
  EXPECT_EQ(folder.LookAtPair(), both);
  // Both versions are three bytes long, so the size alone cannot tell them apart.
  dir.WriteFile("replacement", "b\r\n");
  ASSERT_EQ(std::rename(dir.Path("replacement").c_str(), dir.Path("allindex.idx").c_str()), 0);
  EXPECT_NE(folder.LookAtPair(), both);
  EXPECT_EQ(folder.LookAtPair().database, both.database);
}

}  // namespace
}  // namespace sarovin
