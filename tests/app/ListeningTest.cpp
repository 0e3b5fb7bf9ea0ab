// Hearing the headword, through a real speech-dispatcher of the test's own with espeak-ng's Thai
// voice: what the synthesizer was given for the key F5 and for the item "ฟังเสียง" of each entry
// box's context menu, that a new request stops the one still being said, that the program never
// cuts into what a screen reader says, and what the items show when there is no service, no Thai
// voice, or a service that does not answer as it should (a stand-in answering wrongly), which the
// next request asks again.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <sstream>

#include "app/controls/HeadwordBox.h"
#include "app/controls/MeaningBox.h"
#include "app/controls/SearchBox.h"
#include "input/SpeechProtocol.h"
#include "tests/support/FakeSpeechService.h"
#include "tests/support/ProgramsOnPath.h"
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
const QString kNotAnswering = QStringLiteral("บริการเสียงพูดไม่ตอบสนอง: จะลองติดต่ออีกครั้งเมื่อสั่งฟังเสียง");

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
// its own speech. It is written here, apart from the program's client, as the service's protocol
// has it; it waits for each answer, which a service of the test's own gives at once.
class ScreenReader {
 public:
  // Reaches the service at SPEECHD_ADDRESS, as the program does.
  ScreenReader() {
    const std::string path = qEnvironmentVariable("SPEECHD_ADDRESS").section(QLatin1Char(':'), 1).toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const timeval patience{30, 0};  // a busy machine: the answers come at once otherwise
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    connected_ = fd_ >= 0 && ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience)) == 0 &&
                 ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
                 Ask("SET SELF CLIENT_NAME user:screen-reader:main") && Ask("SET SELF PRIORITY message") && Ask("SET SELF LANGUAGE th");
  }
  ~ScreenReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Connected() const { return connected_; }
  void Say(const std::string& text) { EXPECT_TRUE(Ask("SPEAK") && Ask(text + "\r\n.")) << "the screen reader's text was not taken"; }

 private:
  // Sends a line and reads the answer up to its last line ("NNN text"); true for a 2xx answer.
  bool Ask(const std::string& line) {
    const std::string sent = line + "\r\n";
    if (::send(fd_, sent.data(), sent.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(sent.size())) return false;
    std::string answer;
    for (char c = 0; ::recv(fd_, &c, 1, 0) == 1;) {
      answer += c;
      if (c != '\n') continue;
      if (answer.size() >= 4 && answer[3] == ' ') return answer[0] == '2';
      answer.clear();
    }
    return false;
  }

  int fd_ = -1;
  bool connected_ = false;
};

class ListeningTest : public WindowTest {
 protected:
  void UseService(const std::string& address) { qputenv("SPEECHD_ADDRESS", QByteArray::fromStdString(address)); }
  void TearDown() override {
    WindowTest::TearDown();
    qunsetenv("SPEECHD_ADDRESS");
    qunsetenv("XDG_CONFIG_HOME");
  }
  // Without a service at the address, none is started for the program.
  void ForbidStartingAService(const std::string& config) { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config)); }

  // Opens the headword box's menu until its item shows the tooltip (the menu asks the service
  // again, where it could not speak); false when it never does. An item without a tooltip of its
  // own gives its text as its tooltip.
  bool AwaitItemTooltip(const QString& tooltip, bool enabled) {
    QMenu* menu = OpenMenu(Form().keltextedit);
    QAction* item = Item(menu);
    const bool shown =
        item != nullptr && QTest::qWaitFor([&] { return item->toolTip() == tooltip && item->isEnabled() == enabled; }, kWaitMs);
    EXPECT_TRUE(shown) << "the item shows \"" << (item ? item->toolTip().toStdString() : "") << "\"";
    if (menu != nullptr) menu->close();
    return shown;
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

  // No sound player: the service says every text.
  ProgramsOnPath programs_{{QStringLiteral("speech-dispatcher"), QStringLiteral("espeak-ng")}};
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

// A request while the service is down does not turn speech off: the item says the service did not
// answer, and the request after the service is back is said.
TEST_F(ListeningWithThaiVoiceTest, ARequestWhileTheServiceIsDownLeavesSpeechOnForWhenItIsBack) {
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitGiven(kDefaultHeadword, 0));
  service_->Kill();
  ForbidStartingAService(service_->ConfigWithoutAutoSpawn());
  PressListenKey(Form().SearchE);
  ASSERT_TRUE(AwaitItemTooltip(kNotAnswering, true));
  service_->Start();
  const size_t before = StepCount();
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(AwaitGiven(kDefaultHeadword, before));
  EXPECT_TRUE(AwaitItemTooltip(kItemText, true)) << "the item's tooltip is not its own text again";
  EXPECT_TRUE(reported_.empty());
}

// Whatever a service answers, or fails to, the program goes on (speech-dispatcher's own client
// library ended the program at a line it could not read, and spun for ever on an answer that never
// ended): the connection is given up, the item says the service did not answer, and the next
// request, once the service answers as it should, is said.
struct Fault {
  const char* name;
  FakeSpeechService::Answer answer;
  bool down;
};

class ListeningFaultTest : public ListeningTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ListeningFaultTest, TheProgramGoesOnAndTheNextRequestIsSaidOnceTheServiceAnswers) {
  const Fault& c = GetParam();
  FakeSpeechService fake(c.answer);
  if (c.down) fake.GoDown();
  UseService(fake.Address());
  ForbidStartingAService(fake.ConfigWithoutAutoSpawn());
  Open();
  PressListenKey(Form().SearchE);
  if (!c.down) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.Commands().empty() && fake.OpenConnections() == 0; }, kWaitMs))
        << "the program did not give up the connection";
  }
  ASSERT_TRUE(AwaitItemTooltip(kNotAnswering, true));
  EXPECT_LT(fake.MostBytesSent(), 2 * SpeechReplyReader::kMaxReplyBytes) << "the program read on past its bound";

  fake.AnswerFromNowOn(FakeSpeechService::Answer::Properly);
  fake.ComeBack();
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(QTest::qWaitFor([&] { return fake.Heard() == std::vector<std::string>{kDefaultHeadword}; }, kWaitMs))
      << "the headword was not said once";
  const std::vector<std::string> commands = fake.Commands();
  for (const char* setting : {"SET SELF PRIORITY text", "SET SELF LANGUAGE th"}) {
    EXPECT_NE(std::find(commands.begin(), commands.end(), setting), commands.end()) << setting;
  }
  EXPECT_TRUE(AwaitItemTooltip(kItemText, true)) << "the item's tooltip is not its own text again";
  EXPECT_TRUE(reported_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WrongOrNoAnswers, ListeningFaultTest,
    ::testing::Values(Fault{"Malformed", FakeSpeechService::Answer::Malformed, false},
                      Fault{"Endless", FakeSpeechService::Answer::Endlessly, false},
                      Fault{"Never", FakeSpeechService::Answer::Never, false},
                      Fault{"DownThenBack", FakeSpeechService::Answer::Properly, true}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// While no screen reader is about, a headword is said from its reading by espeak-ng itself, played
// by the sound server's player (here a stand-in that keeps what it is given); with a screen reader,
// and for a text longer than a headword, the service says it.
class ListeningFromTheReadingTest : public ListeningTest {
 protected:
  void SetUp() override {
    ListeningTest::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty()) << "espeak-ng is not installed";
    QFile player(programs_.Folder() + QStringLiteral("/paplay"));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    player.write("#!/bin/sh\nexec /bin/cat >\"" + Played().toUtf8() + "\"\n");
    player.close();
    player.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    UseService(service_.Address());
    Open();
  }
  void TearDown() override {
    QAccessible::setActive(false);
    ListeningTest::TearDown();
  }
  QString Played() const { return programs_.Folder() + QStringLiteral("/played.wav"); }
  static QByteArray Espeak(const QString& input) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("th"), QStringLiteral("--stdout"), input});
    return espeak.waitForFinished(10000) ? espeak.readAllStandardOutput() : QByteArray();
  }
  bool AwaitPlayed(const QByteArray& sound) {
    const bool played = QTest::qWaitFor([&] {
      QFile file(Played());
      return file.open(QIODevice::ReadOnly) && file.readAll() == sound;
    }, kWaitMs);
    EXPECT_TRUE(played) << "the player was not given espeak-ng's sound of the reading";
    return played;
  }

  FakeSpeechService service_{FakeSpeechService::Answer::Properly};
};

TEST_F(ListeningFromTheReadingTest, F5PlaysTheReadingsPhonemesAndTheServiceSaysNothing) {
  TypeIntoSearchBox(QStringLiteral("ข้าว"));
  WaitForSearch();
  ASSERT_EQ(HeadwordBoxUtf8(), "ข้าว");
  PressListenKey(Form().SearchE);
  const QByteArray sound = Espeak(QStringLiteral("[[kha:5w]]"));
  ASSERT_FALSE(sound.isEmpty());
  EXPECT_NE(sound, Espeak(QStringLiteral("ข้าว"))) << "espeak-ng's own reading sounds the same";
  EXPECT_TRUE(AwaitPlayed(sound));
  QTest::qWait(200);
  EXPECT_TRUE(service_.Heard().empty()) << "the service was given the headword too";
  EXPECT_TRUE(reported_.empty());
}

TEST_F(ListeningFromTheReadingTest, WithAScreenReaderAboutTheServiceSaysTheHeadword) {
  QAccessible::setActive(true);
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(QTest::qWaitFor([&] { return service_.Heard() == std::vector<std::string>{kDefaultHeadword}; }, kWaitMs));
  EXPECT_FALSE(QFile::exists(Played())) << "the headword was played past the screen reader";
}

// Without a service to start, or with one that has no Thai voice, both items are there, disabled,
// and their tooltips say what to install; with a service that does not answer, they say so and
// stay enabled; F5 brings no error box.
struct Unable {
  const char* name;
  SpeechService::Voices voices;
  bool service_runs;
  bool installed;  // speech-dispatcher can be found to start
  bool enabled;
  const char* tooltip;
};

class ListeningUnableTest : public ListeningTest, public ::testing::WithParamInterface<Unable> {};

TEST_P(ListeningUnableTest, TheItemsSayWhatToInstallOrThatTheServiceDidNotAnswer) {
  const Unable& c = GetParam();
  service_ = std::make_unique<SpeechService>(c.voices);
  if (c.service_runs) {
    UseService(service_->Address());
  } else {
    // Nothing listens there, and the service may not be started for the program.
    UseService(service_->AddressOfNoService());
    ForbidStartingAService(service_->ConfigWithoutAutoSpawn());
  }
  const QTemporaryDir no_programs;
  if (!c.installed) qputenv("PATH", no_programs.path().toLocal8Bit());
  Open();
  const QString tooltip = QString::fromUtf8(c.tooltip);
  for (QWidget* box : {static_cast<QWidget*>(Form().keltextedit), static_cast<QWidget*>(Form().Memo1->viewport())}) {
    QMenu* menu = OpenMenu(box);
    QAction* item = Item(menu);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->toolTip() == tooltip; }, kWaitMs)) << item->toolTip().toStdString();
    EXPECT_EQ(item->isEnabled(), c.enabled);
    EXPECT_EQ(ShownTooltip(menu, item), tooltip);
    menu->close();
  }
  PressListenKey(Form().SearchE);
  EXPECT_TRUE(reported_.empty());
}

INSTANTIATE_TEST_SUITE_P(
    NoServiceOrNoThaiVoice, ListeningUnableTest,
    ::testing::Values(Unable{"NotInstalled", SpeechService::Voices::Thai, false, false, false,
                             "ไม่พบบริการเสียงพูด: ติดตั้งแพ็กเกจ speech-dispatcher และ speech-dispatcher-espeak-ng"},
                      Unable{"NotStarted", SpeechService::Voices::Thai, false, true, true,
                             "บริการเสียงพูดไม่ตอบสนอง: จะลองติดต่ออีกครั้งเมื่อสั่งฟังเสียง"},
                      Unable{"NoThaiVoice", SpeechService::Voices::NoVoice, true, true, false,
                             "บริการเสียงพูดไม่มีเสียงภาษาไทย: ติดตั้งแพ็กเกจ speech-dispatcher-espeak-ng"}),
    [](const ::testing::TestParamInfo<Unable>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sarovin::fixture
