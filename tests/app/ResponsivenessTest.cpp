// The window answers within half a second whatever the user does, also with a search text of a
// megabyte, and never waits on the speech service: a watchdog timer that ticks through every step
// measures the longest time the window did not answer. Run alone, so that other tests' load does
// not count.

#include <QAbstractItemView>
#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "app/controls/HeadwordBox.h"
#include "app/controls/HistoryBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/ResultList.h"
#include "app/controls/SearchBox.h"
#include "tests/support/ProgramsOnPath.h"
#include "tests/support/SpeechService.h"
#include "tests/support/SameText.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

constexpr qint64 kLongestWaitMs = 500;
// The speech service is a process of its own; waiting on it would show at once.
constexpr qint64 kLongestWaitOnSpeechMs = 100;

// Ticks as often as the event loop lets it; the longest wait between two ticks is the longest time
// the window could not answer.
class Watchdog {
 public:
  Watchdog() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
    since_tick_.start();
  }
  qint64 LongestWaitMs() const { return longest_; }
  void Restart() {
    longest_ = 0;
    since_tick_.restart();
  }
  // Lets the window run for a while, the watchdog ticking.
  void Run(int ms) { QTest::qWait(ms); }

 private:
  void Tick() {
    longest_ = std::max(longest_, since_tick_.restart());
  }

  QTimer timer_;
  QElapsedTimer since_tick_;
  qint64 longest_ = 0;
};

// About a megabyte of Thai words and blanks on one line, numbered so that no stretch repeats.
ThaiText MegabyteLine() {
  const ThaiText words = ThaiFromUtf8("ความหมายของคำนี้ในภาษาไทย ");
  ThaiText line;
  for (int number = 0; line.size() < (1u << 20); ++number) line += words + std::to_string(number) + " ";
  line.resize(1u << 20);
  line.back() = 'x';
  return line;
}

class ResponsivenessTest : public WindowTest {
 protected:
  // Each step as the user does it, then a while for what it set off: the search, the painting.
  template <typename Step>
  void Do(const char* what, Step step) {
    watchdog_->Restart();
    step();
    watchdog_->Run(50);
    WaitForSearch(5000);
    watchdog_->Run(50);
    EXPECT_LT(watchdog_->LongestWaitMs(), kLongestWaitMs) << what << " kept the window waiting";
  }

  // Opens the window on a database that holds the default headword and the given rows.
  void OpenWith(const std::vector<DictionaryRow>& rows) {
    std::vector<DictionaryRow> all = {{"กกุธานที", "the default headword"}};
    all.insert(all.end(), rows.begin(), rows.end());
    dir_.WriteDictionary("lexova.dtb", all);
    Open({.database = false});
    StartWatchdog();
  }

  // Once the window is open. Asked to run under the accessibility bridge (as
  // tests/e2e/responsiveness.sh does), the bridge must be on, or nothing of it would be timed.
  void StartWatchdog() {
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
      EXPECT_TRUE(QAccessible::isActive()) << "the accessibility bridge is off";
    }
    watchdog_ = std::make_unique<Watchdog>();
    watchdog_->Run(50);
  }

  void TripleClickInMeaning(int position) {
    QTextCursor cursor(Form().Memo1->document());
    cursor.setPosition(position);
    const QPoint at = Form().Memo1->cursorRect(cursor).center();
    QTest::mouseDClick(Form().windowHandle(), Qt::LeftButton, {}, Form().Memo1->viewport()->mapTo(&Form(), at));
    QTest::mouseClick(Form().Memo1->viewport(), Qt::LeftButton, {}, at);
  }

  std::unique_ptr<Watchdog> watchdog_;
};

TEST_F(ResponsivenessTest, AMegabyteSearchTextPickedFromTheMeaningKeepsTheWindowAnswering) {
  Open();
  const ThaiText line = MegabyteLine();
  Form().Memo1->ShowText(ToUnicode(line + "\r\n"));
  StartWatchdog();

  Do("the pick", [&] { TripleClickInMeaning(10); });
  ASSERT_EQ(SearchText().size(), line.size());
  EXPECT_TRUE(SameText(SearchText(), line)) << "the search box holds the whole line";
  Do("Backspace", [&] { QTest::keyClick(Form().SearchE, Qt::Key_Backspace); });
  EXPECT_TRUE(SameText(SearchText(), line.substr(0, line.size() - 1)));
  Do("a typed character", [&] { TypeIntoSearchBox(QString::fromUtf8("ก")); });
  EXPECT_TRUE(SameText(SearchText(), line.substr(0, line.size() - 1) + T("ก")));
  Do("Home", [&] { QTest::keyClick(Form().SearchE, Qt::Key_Home); });
  Do("Delete", [&] { QTest::keyClick(Form().SearchE, Qt::Key_Delete); });
  EXPECT_TRUE(SameText(SearchText(), line.substr(1, line.size() - 2) + T("ก")));
  Do("End", [&] { QTest::keyClick(Form().SearchE, Qt::Key_End); });
  Do("select all", [&] { QTest::keyClick(Form().SearchE, Qt::Key_A, Qt::ControlModifier); });
  Do("Backspace on everything", [&] { QTest::keyClick(Form().SearchE, Qt::Key_Backspace); });
  EXPECT_TRUE(SearchText().empty());
}

// The first request reaches the service and waits for its list of voices (seconds long); the next
// ones stop what is being said and say the headword again.
TEST_F(ResponsivenessTest, HearingTheHeadwordNeverKeepsTheWindowWaitingOnTheSpeechService) {
  const ProgramsOnPath no_sound_player({QStringLiteral("speech-dispatcher")});  // the service says the headword
  const SpeechService service;
  qputenv("SPEECHD_ADDRESS", QByteArray::fromStdString(service.Address()));
  Open();
  StartWatchdog();
  watchdog_->Restart();
  const auto said = [&](size_t times) {
    return QTest::qWaitFor([&] { return service.Steps().size() >= 2 * times; }, 30000);
  };
  QTest::keyClick(Form().SearchE, Qt::Key_F5);
  EXPECT_TRUE(said(1)) << "the headword was never said";
  for (int i = 0; i < 5; ++i) QTest::keyClick(Form().SearchE, Qt::Key_F5);
  EXPECT_TRUE(said(2)) << "the headword was never said again";
  watchdog_->Run(50);
  EXPECT_LT(watchdog_->LongestWaitMs(), kLongestWaitOnSpeechMs) << "hearing the headword kept the window waiting";
  qunsetenv("SPEECHD_ADDRESS");
}

// A database row whose headword is a megabyte: shown, read, picked from and saved.
TEST_F(ResponsivenessTest, AMegabyteHeadwordKeepsTheWindowAnswering) {
  const ThaiText headword = MegabyteLine();
  OpenWith({{Utf8FromThai(headword), "a long headword"}});
  HeadwordBox& box = *Form().keltextedit;

  Do("showing it", [&] { Form().SearchE->SetText(T("ค")); });
  ASSERT_TRUE(SameText(box.Text(), headword));
  Do("Tab into the headword box", [&] { QTest::keyClick(Form().SearchE, Qt::Key_Tab); });
  ASSERT_TRUE(box.hasFocus());
  Do("End", [&] { QTest::keyClick(&box, Qt::Key_End); });
  Do("Home", [&] { QTest::keyClick(&box, Qt::Key_Home); });
  Do("Shift+End", [&] { QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier); });
  EXPECT_TRUE(SameText(box.SelectedText(), headword));
  Do("Home again", [&] { QTest::keyClick(&box, Qt::Key_Home); });
  Do("a double-click on a word", [&] { QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(20, box.height() / 2)); });
  EXPECT_EQ(SearchText(), T("ความหมาย"));
  Do("the save", [&] { QTest::mouseClick(Form().Button3, Qt::LeftButton); });
  EXPECT_EQ(Form().HistoryL->count(), 1);
}

// Ten saved headwords of a megabyte each: the list opened, one of them chosen.
TEST_F(ResponsivenessTest, TenMegabyteHistoryItemsKeepTheWindowAnswering) {
  const ThaiText headword = MegabyteLine();
  OpenWith({{Utf8FromThai(headword), "a long headword"}});
  Form().SearchE->SetText(T("ค"));
  WaitForSearch(5000);
  HistoryBox& history = *Form().HistoryL;
  Do("ten saves", [&] {
    for (int i = 0; i < 10; ++i) QTest::mouseClick(Form().Button3, Qt::LeftButton);
  });
  ASSERT_EQ(history.count(), 10);
  Do("opening the list", [&] {
    history.setFocus();
    history.showPopup();
  });
  Do("choosing an item", [&] { QTest::keyClick(history.view(), Qt::Key_Down); });
  EXPECT_TRUE(SameText(SearchText(), headword)) << "the whole item is the search text";
}

// Meanings of very many short lines, 200 000 as lexova-build writes one (600 KB) and a million
// from a database made elsewhere (3 MB): each shown, read to its end, copied, a line of it picked,
// and left for the default entry.
TEST_F(ResponsivenessTest, AMeaningOfVeryManyLinesKeepsTheWindowAnswering) {
  const auto lines = [](int count) {
    ThaiText meaning;
    for (int line = 0; line < count; ++line) meaning += (line == 0 ? "" : "\r\n") + T("ก");
    return meaning;
  };
  const std::vector<DictionaryRow> rows = {{"ค", Utf8FromThai(lines(200'000))}, {"ฆ", Utf8FromThai(lines(1'000'000))}};
  OpenWith(rows);
  MeaningBox& box = *Form().Memo1;
  for (const DictionaryRow& row : rows) {
    SCOPED_TRACE(row.meaning->size());
    Do("showing it", [&] { Form().SearchE->SetText(ThaiFromUtf8(row.headword)); });
    ASSERT_TRUE(SameText(box.Text(), QString::fromStdString(*row.meaning + "\r\n")));
    Do("Tab into the meaning box", [&] {
      QTest::keyClick(Form().SearchE, Qt::Key_Tab);
      QTest::keyClick(Form().keltextedit, Qt::Key_Tab);
    });
    ASSERT_TRUE(box.hasFocus());
    Do("Ctrl+End", [&] { QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier); });
    Do("Ctrl+A, Ctrl+C", [&] {
      QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    });
    Do("a triple-click on a line, picked", [&] { TripleClickInMeaning(box.cursorForPosition(QPoint(10, 10)).position()); });
    EXPECT_EQ(SearchText(), T("ก"));
    EXPECT_EQ(MeaningBoxUtf8(), "the default headword\r\n") << "the search for ก shows the default entry";
  }
}

// An index of 300 000 lines, each of three Thai letters and a number in Thai letters: every step of
// a user over it, the list of every line included, and the screen reader's bridge where it is on.
TEST_F(ResponsivenessTest, AnIndexOfHundredsOfThousandsOfLinesKeepsTheWindowAnswering) {
  constexpr int kLines = 300'000;
  const ThaiText letters = T("กขคงจฉชซดตถทนบปผพฟมยรลวสหอ");
  ThaiText index;
  for (int line = 0; line < kLines; ++line) {
    for (int number = line, place = 0; place < 5; number /= static_cast<int>(letters.size()), ++place) {
      index += letters[static_cast<size_t>(number) % letters.size()];
    }
    index += "\r\n";
  }
  dir_.WriteFile("allindex.idx", index);
  dir_.WriteDictionary("lexova.dtb", {{"กกุธานที", "the default headword"}, {"กข", "a meaning"}});
  Open({.index = false, .database = false});
  StartWatchdog();
  ASSERT_EQ(Form().sg1->RowCount(), kLines);
  Form().WaitForSortedHeadwords();
  Do("a key", [&] { QTest::mouseClick(Form().Key(1), Qt::LeftButton); });
  EXPECT_EQ(HeaderUtf8(), "พบคำศัพท์จำนวน " + std::to_string((kLines + letters.size() - 1) / letters.size()) + " คำ");
  Do("Page Down", [&] { QTest::keyClick(Form().SearchE, Qt::Key_PageDown); });
  Do("End in the list", [&] {
    Form().sg1->setFocus();
    QTest::keyClick(Form().sg1, Qt::Key_End);
  });
  Do("a drag over the list", [&] {
    QTest::mousePress(Form().sg1->viewport(), Qt::LeftButton, {}, RowCentre(0));
    QTest::mouseMove(Form().sg1->viewport(), RowCentre(5));
    QTest::mouseRelease(Form().sg1->viewport(), Qt::LeftButton, {}, RowCentre(5));
  });
  Do("the near match", [&] { QTest::mouseClick(Form().GuessB, Qt::LeftButton); });
  Do("the empty text again", [&] { QTest::mouseClick(Form().delallB, Qt::LeftButton); });
  EXPECT_EQ(Form().sg1->RowCount(), kLines);
  Do("the save", [&] { QTest::mouseClick(Form().Button3, Qt::LeftButton); });
}

}  // namespace
}  // namespace sarovin::fixture
