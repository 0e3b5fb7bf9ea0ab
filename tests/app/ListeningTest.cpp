// Hearing the headword, through a real speech-dispatcher of the test's own with espeak-ng's Thai
// voice: what the synthesizer was given for the key F5 and for the item "ฟังเสียง" of each entry
// box's context menu, that a new request stops the one still being said, that the program never
// cuts into what a screen reader says, and what the items show when there is no service or no Thai
// voice.

#include <libspeechd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/SearchBox.h"
#include "tests/support/SpeechService.h"
#include "tests/support/WindowFixture.h"

namespace sarovin::fixture {
namespace {

using Step = SynthesizerStep;

// The first request waits for the service to list its voices: thousands of them, a few seconds on
// a busy machine.
constexpr int kWaitMs = 30000;

const std::string kDefaultHeadword = "กกุธานที";
const QString kItemText = QStringLiteral("ฟังเสียง");

Step Given(const std::string& text) { return {Step::Given, text}; }

std::string Described(const std::vector<Step>& steps) {
  std::ostringstream out;
  for (const Step& step : steps) {
    out << (step.kind == Step::Given ? "given \"" + step.text.substr(0, 60) + "\"" : step.kind == Step::Stopped ? "stopped" : "finished")
        << "; ";
  }
  return out.str();
}

// A long meaning, some minutes of speech: still being said whatever else a test does meanwhile.
std::string LongMeaning() {
  std::string text;
  for (int i = 0; i < 1500; ++i) text += "ความหมายยาวมาก ";
  return text + "จบ";
}

// A screen reader's connection to the service: Orca speaks at "message" priority and stops only
// its own speech.
class ScreenReader {
 public:
  // Reaches the service at SPEECHD_ADDRESS, as the program does.
  ScreenReader() {
    char* error = nullptr;
    connection_ = spd_open2("screen-reader", "main", nullptr, SPD_MODE_SINGLE, nullptr, 0, &error);
    std::free(error);
    if (connection_ != nullptr) spd_set_language(connection_, "th");
  }
  ~ScreenReader() {
    if (connection_ != nullptr) spd_close(connection_);
  }
  bool Connected() const { return connection_ != nullptr; }
  void Say(const std::string& text) { spd_say(connection_, SPD_MESSAGE, text.c_str()); }

 private:
  SPDConnection* connection_ = nullptr;
};

class ListeningTest : public WindowTest {
 protected:
  void UseService(const std::string& address) { qputenv("SPEECHD_ADDRESS", QByteArray::fromStdString(address)); }
  void TearDown() override {
    WindowTest::TearDown();
    qunsetenv("SPEECHD_ADDRESS");
    qunsetenv("XDG_CONFIG_HOME");
  }

  // Waits until the synthesizer's steps satisfy the condition; a time-out fails the test.
  bool AwaitSteps(const char* what, const std::function<bool(const std::vector<Step>&)>& condition) {
    const bool met = QTest::qWaitFor([&] { return condition(service_->Steps()); }, kWaitMs);
    EXPECT_TRUE(met) << "never " << what << "; the synthesizer: " << Described(service_->Steps());
    return met;
  }
  // Waits for the text to be given to the synthesizer, as the step after the first `after` steps.
  bool AwaitGiven(const std::string& text, size_t after) {
    return AwaitSteps(("given \"" + text.substr(0, 60) + "\"").c_str(), [&](const std::vector<Step>& steps) {
      return std::find(steps.begin() + static_cast<std::ptrdiff_t>(std::min(after, steps.size())), steps.end(), Given(text)) !=
             steps.end();
    });
  }
  size_t StepCount() const { return service_->Steps().size(); }
  void AwaitLastFinished() {
    AwaitSteps("finished", [](const std::vector<Step>& steps) { return !steps.empty() && steps.back().kind == Step::Finished; });
  }

  void PressListenKey(QWidget* focused) {
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_F5);
  }

  // Opens the box's context menu with a right click on its middle, as the user does.
  QMenu* OpenMenu(QWidget* box) {
    QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, box->mapTo(&Form(), box->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    EXPECT_NE(menu, nullptr) << "no context menu opened";
    return menu;
  }
  static QAction* Item(QMenu* menu) {
    if (menu == nullptr || menu->actions().isEmpty() || menu->actions().front()->text() != kItemText) {
      ADD_FAILURE() << "the menu does not begin with the item " << kItemText.toStdString();
      return nullptr;
    }
    return menu->actions().front();
  }
  // Chooses the item with a click, as the user does.
  static void Choose(QMenu* menu, QAction* item) {
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  void ChooseItemIn(QWidget* box) {
    QMenu* menu = OpenMenu(box);
    Choose(menu, Item(menu));
  }
  // The tooltip the menu shows over the item.
  static QString ShownTooltip(QMenu* menu, QAction* item) {
    const QPoint at = menu->actionGeometry(item).center();
    QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
    QApplication::sendEvent(menu, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // Shows a long meaning, selects all of it and chooses the meaning box's item; true once the
  // synthesizer has it.
  bool SayLongMeaning() {
    const std::string meaning = LongMeaning();
    Form().Memo1->ShowText(QString::fromStdString(meaning));
    Form().Memo1->selectAll();
    const size_t before = StepCount();
    ChooseItemIn(Form().Memo1->viewport());
    return AwaitGiven(meaning, before);
  }

  void SelectInMeaning(int from, int to) {
    QTextCursor cursor = Form().Memo1->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    Form().Memo1->setTextCursor(cursor);
  }

  std::unique_ptr<SpeechService> service_;
};

class ListeningWithThaiVoiceTest : public ListeningTest {
 protected:
  void SetUp() override {
    ListeningTest::SetUp();
    service_ = std::make_unique<SpeechService>();
    UseService(service_->Address());
    Open();
  }
};

TEST_F(ListeningWithThaiVoiceTest, F5SaysTheShownHeadwordWhereverTheFocusIs) {
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 0));
  TypeIntoSearchBox(QStringLiteral("ข้าว"));
  WaitForSearch();
  ASSERT_EQ(HeadwordBoxUtf8(), "ข้าว");
  for (QWidget* focused : {static_cast<QWidget*>(Form().SearchE), static_cast<QWidget*>(Form().Memo1),
                           static_cast<QWidget*>(Form().keltextedit), static_cast<QWidget*>(Form().Key(1))}) {
    const size_t before = StepCount();
    PressListenKey(focused);
    EXPECT_TRUE(AwaitGiven("ข้าว", before)) << "F5 in " << focused->objectName().toStdString();
  }
  EXPECT_EQ(SearchText(), T("ข้าว")) << "F5 typed into the search box";
  EXPECT_TRUE(reported_.empty());
}

TEST_F(ListeningWithThaiVoiceTest, TheHeadwordBoxItemSaysTheHeadwordAboveQtsOwnItems) {
  std::unique_ptr<QMenu> standard(Form().keltextedit->createStandardContextMenu());
  QMenu* menu = OpenMenu(Form().keltextedit);
  ASSERT_NE(menu, nullptr);
  QStringList shown;
  for (QAction* action : menu->actions()) shown << action->text();
  QStringList expected = {kItemText, QString()};
  for (QAction* action : standard->actions()) expected << action->text();
  EXPECT_EQ(shown, expected);
  QAction* item = Item(menu);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F5)) << "the item shows the key that says the same";
  EXPECT_TRUE(item->isEnabled());
  Choose(menu, item);
  EXPECT_TRUE(AwaitGiven(kDefaultHeadword, 0));
}

TEST_F(ListeningWithThaiVoiceTest, TheMeaningBoxItemSaysTheSelectionOrElseTheHeadword) {
  // The meaning is "meaning of กกุธานที", a line end, "second line".
  struct Case {
    const char* name;
    int from, to;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {"no selection", 3, 3, kDefaultHeadword},
      {"a word", 0, 7, "meaning"},
      {"a Thai word with the blank before it", 10, 19, "กกุธานที"},
      {"only blanks", 7, 8, kDefaultHeadword},
  };
  for (const Case& c : cases) {
    SelectInMeaning(c.from, c.to);
    const size_t before = StepCount();
    ChooseItemIn(Form().Memo1->viewport());
    EXPECT_TRUE(AwaitGiven(c.heard, before)) << c.name;
    EXPECT_EQ(Form().Memo1->textCursor().selectionStart(), std::min(c.from, c.to)) << c.name << ": the selection stays";
  }
}

TEST_F(ListeningWithThaiVoiceTest, ANewRequestStopsTheOneStillBeingSaid) {
  ASSERT_TRUE(SayLongMeaning());
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 1));
  EXPECT_EQ(service_->Steps().at(1), (Step{Step::Stopped, {}})) << Described(service_->Steps());
}

TEST_F(ListeningWithThaiVoiceTest, ClosingTheWindowStopsWhatItSays) {
  ASSERT_TRUE(SayLongMeaning());
  Form().close();
  form_.reset();
  AwaitSteps("stopped", [](const std::vector<Step>& steps) { return steps.size() == 2 && steps[1].kind == Step::Stopped; });
}

// A service that no longer answers keeps the speech thread waiting on it; the window still ends at
// once, and the program with it, rather than waiting for the service for ever.
TEST_F(ListeningWithThaiVoiceTest, ClosingTheWindowDoesNotWaitOnAServiceThatNoLongerAnswers) {
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 0));
  service_->Pause();
  PressListenKey(Form().SearchE);
  QTest::qWait(200);  // the request reaches the thread, which waits on the service's answer
  QElapsedTimer ending;
  ending.start();
  Form().close();
  form_.reset();
  EXPECT_LT(ending.elapsed(), 5000) << "the window's end waited on the service";
  service_->GoOn();
}

// Orca's speech is never cut short: the program's text waits while it speaks, a second request
// stops only the program's own, and the program's text gives way when the screen reader speaks
// again. (Qt's TextToSpeech would have cancelled the screen reader's speech at the second request.)
TEST_F(ListeningWithThaiVoiceTest, AScreenReadersSpeechIsNeverCutShort) {
  PressListenKey(Form().SearchE);  // the service is ready before the screen reader speaks
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 0));
  AwaitLastFinished();
  ScreenReader reader;
  ASSERT_TRUE(reader.Connected());
  std::string reading;
  for (int i = 0; i < 100; ++i) reading += "หนึ่ง สอง สาม ";
  size_t start = StepCount();
  reader.Say(reading);
  ASSERT_TRUE(AwaitGiven(reading, start));
  PressListenKey(Form().SearchE);
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, start + 1));
  std::vector<Step> steps = service_->Steps();
  ASSERT_GE(steps.size(), start + 3) << Described(steps);
  const std::vector<Step> expected = {Given(reading), {Step::Finished, {}}, Given(kDefaultHeadword)};
  EXPECT_EQ(std::vector<Step>(steps.begin() + static_cast<std::ptrdiff_t>(start), steps.begin() + static_cast<std::ptrdiff_t>(start) + 3),
            expected)
      << "the reader's speech was cut short, or the headword said twice: " << Described(steps);

  AwaitLastFinished();
  start = StepCount();
  ASSERT_TRUE(SayLongMeaning());
  reader.Say("สวัสดี");
  ASSERT_TRUE(AwaitGiven("สวัสดี", start + 1));
  steps = service_->Steps();
  EXPECT_EQ(steps.at(start + 1), (Step{Step::Stopped, {}})) << "the program's text did not give way: " << Described(steps);
}

TEST_F(ListeningWithThaiVoiceTest, AServiceStartedAgainIsReachedAtTheNextRequest) {
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 0));
  service_->Kill();
  service_->Start();
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(AwaitGiven(kDefaultHeadword, 1));
  EXPECT_TRUE(reported_.empty());
}

// Without a service, or with one that has no Thai voice, both items are there, disabled, and their
// tooltips say what to install; F5 does nothing, and no error box comes.
struct Unable {
  const char* name;
  SpeechService::Voices voices;
  bool service_runs;
  const char* tooltip;
};

class ListeningUnableTest : public ListeningTest, public ::testing::WithParamInterface<Unable> {};

TEST_P(ListeningUnableTest, TheItemsAreDisabledAndSayWhatToInstall) {
  const Unable& c = GetParam();
  service_ = std::make_unique<SpeechService>(c.voices);
  if (c.service_runs) {
    UseService(service_->Address());
  } else {
    // Nothing listens there, and the service may not be started for the program.
    UseService(service_->AddressOfNoService());
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(service_->ConfigWithoutAutoSpawn()));
  }
  Open();
  const QString tooltip = QString::fromUtf8(c.tooltip);
  for (QWidget* box : {static_cast<QWidget*>(Form().keltextedit), static_cast<QWidget*>(Form().Memo1->viewport())}) {
    QMenu* menu = OpenMenu(box);
    QAction* item = Item(menu);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item->isEnabled(); }, kWaitMs)) << "the item stayed enabled";
    EXPECT_EQ(item->toolTip(), tooltip);
    EXPECT_EQ(ShownTooltip(menu, item), tooltip);
    menu->close();
  }
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(reported_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    NoServiceOrNoThaiVoice, ListeningUnableTest,
    ::testing::Values(Unable{"NoService", SpeechService::Voices::Thai, false,
                             "ไม่พบบริการเสียงพูด: ติดตั้งแพ็กเกจ speech-dispatcher และ speech-dispatcher-espeak-ng"},
                      Unable{"NoThaiVoice", SpeechService::Voices::NoVoice, true,
                             "บริการเสียงพูดไม่มีเสียงภาษาไทย: ติดตั้งแพ็กเกจ speech-dispatcher-espeak-ng"}),
    [](const ::testing::TestParamInfo<Unable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sarovin::fixture
