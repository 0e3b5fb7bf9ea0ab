// The dictionary in a folder named on the command line, and its two files replaced while the
// window is open, as lexova-build replaces them: written aside, then renamed into place.

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "input/ThaiKeyTable.h"
#include "search/SortedHeadwords.h"
#include "tests/support/WindowFixture.h"
#include "tools/DictionaryFiles.h"

namespace sarovin::fixture {
namespace {

// Both pairs hold the default headword and "กา"; "กาก" is only in the first, "กาน" only in the
// second, and every meaning says which pair it comes from.
const std::vector<std::string> kFirstPair = {"กกุธานที", "กา", "กาก", "กาง"};
const std::vector<std::string> kSecondPair = {"กกุธานที", "กา", "กาน", "กาง"};

class DictionaryPairTest : public WindowTest {
 protected:
  std::string Folder() const { return dir_.Path("คำศัพท์ของฉัน"); }

  void WritePair(const std::string& pair_name, const std::vector<std::string>& headwords) const {
    std::vector<tools::GlossaryEntry> entries;
    for (const std::string& word : headwords) entries.push_back({T(word.c_str()), pair_name + " " + word});
    tools::WriteDictionaryFiles(entries, QString::fromStdString(Folder()));
  }

  void OpenOnFolder() { OpenOn(DictionaryFolder(Folder())); }

  void Search() { QTest::mouseClick(Form().SearchB, Qt::LeftButton); }

  bool Listed(const std::string& headword) const {
    const std::vector<std::string> rows = ListRowsUtf8();
    return std::find(rows.begin(), rows.end(), headword) != rows.end();
  }

  bool KeyEnabled(const char* character) {
    return Form().Key(KeyNumberForByte(static_cast<unsigned char>(T(character)[0])))->isEnabled();
  }

  // The folder's name as a message names it: in code page 874.
  std::string InFolder() const { return " in the dictionary folder " + T(Folder().c_str()); }
};

TEST_F(DictionaryPairTest, ThePairReplacedWhileTheWindowIsOpenIsReadWholeAtTheNextSearch) {
  WritePair("first", kFirstPair);
  OpenOnFolder();
  ASSERT_TRUE(reported_.empty()) << reported_[0];
  ASSERT_EQ(Form().WaitForSortedHeadwords()->size(), 4u);
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  ASSERT_TRUE(Listed("กาก"));
  ASSERT_EQ(MeaningBoxUtf8(), "first กา\r\n");

  WritePair("second", kSecondPair);
  Search();
  EXPECT_TRUE(reported_.empty()) << reported_[0];
  EXPECT_EQ(Utf8FromThai(SearchText()), "กา");
  EXPECT_FALSE(Listed("กาก")) << "a headword the new pair removed";
  EXPECT_TRUE(Listed("กาน")) << "a headword the new pair added";
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน 3 คำ");
  EXPECT_EQ(HeadwordBoxUtf8(), "กา");
  EXPECT_EQ(MeaningBoxUtf8(), "second กา\r\n");
  EXPECT_TRUE(KeyEnabled("น"));
  EXPECT_FALSE(KeyEnabled("ก"));
  // The sorted view is the new table's.
  const std::shared_ptr<const SortedHeadwords> view = Form().WaitForSortedHeadwords();
  ASSERT_EQ(view->size(), 4u);
  std::vector<std::string> sorted;
  for (size_t i = 0; i < view->size(); ++i) sorted.push_back(Utf8FromThai(view->TextAt(i)));
  EXPECT_NE(std::find(sorted.begin(), sorted.end(), "กาน"), sorted.end());
  EXPECT_EQ(std::find(sorted.begin(), sorted.end(), "กาก"), sorted.end());
}

// The row stands in the list of the replaced pair, whose headword the new pair may not hold.
TEST_F(DictionaryPairTest, AClickOnARowOfTheReplacedPairsListShowsTheSearchInTheNewPair) {
  WritePair("first", kFirstPair);
  OpenOnFolder();
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  const std::vector<std::string> rows = ListRowsUtf8();
  const auto removed_row = std::find(rows.begin(), rows.end(), "กาก");
  ASSERT_NE(removed_row, rows.end());

  WritePair("second", kSecondPair);
  ClickRow(static_cast<int>(removed_row - rows.begin()));
  EXPECT_TRUE(reported_.empty()) << reported_[0];
  EXPECT_FALSE(Listed("กาก"));
  EXPECT_TRUE(Listed("กาน"));
  EXPECT_EQ(MeaningBoxUtf8(), "second กา\r\n");
}

TEST_F(DictionaryPairTest, ANewIndexThatCannotBeReadIsReportedOnceAndTheListKeepsTheOldOne) {
  WritePair("first", kFirstPair);
  OpenOnFolder();
  WritePair("second", kSecondPair);
  const std::string index = Folder() + "/allindex.idx";
  ASSERT_EQ(std::remove(index.c_str()), 0);
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(index)));
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0], "File access denied" + InFolder());
  EXPECT_TRUE(Listed("กาก"));
  Search();
  EXPECT_EQ(reported_.size(), 1u) << "said again: " << reported_.back();
  EXPECT_TRUE(Listed("กาก"));
  EXPECT_EQ(MeaningBoxUtf8(), "second กา\r\n");
}

// Without the database the start-up ends before the index is read; once the pair is there, the
// next search reads both.
TEST_F(DictionaryPairTest, AFolderWithoutTheFilesGetsTheStartUpErrorsNamingItThenReadsThePairOnceItIsThere) {
  OpenOnFolder();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(reported_[0].starts_with("unable to open database file")) << reported_[0];
  EXPECT_TRUE(reported_[0].ends_with(InFolder())) << reported_[0];
  EXPECT_FALSE(QDir(QString::fromStdString(Folder())).exists()) << "nothing is made";

  WritePair("first", kFirstPair);
  Form().SearchE->SetText(T("กา"));
  WaitForSearch();
  EXPECT_EQ(reported_.size(), 1u) << reported_.back();
  EXPECT_TRUE(Listed("กาก"));
  EXPECT_EQ(MeaningBoxUtf8(), "first กา\r\n");
}

TEST_F(DictionaryPairTest, AFolderWithoutTheIndexGetsFileNotFoundNamingIt) {
  WritePair("first", kFirstPair);
  ASSERT_EQ(std::remove((Folder() + "/allindex.idx").c_str()), 0);
  OpenOnFolder();
  ASSERT_EQ(reported_.size(), 1u);
  EXPECT_EQ(reported_[0], "File not found" + InFolder());
  EXPECT_EQ(HeadwordBoxUtf8(), "กกุธานที");
}

}  // namespace
}  // namespace sarovin::fixture
