// Hearing the headword: what the key F5 costs the window's thread, with a speech-dispatcher of the
// benchmark's own speaking through espeak-ng to ALSA's null device. Its baseline is the naive way:
// the window's thread itself asks the service to stop and to say the headword, on a connection
// already open, and waits for its answers.

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "app/SpeechClient.h"
#include "app/Unit1.h"
#include "app/controls/HeadwordBox.h"
#include "app/controls/SearchBox.h"
#include "bench/FigureReport.h"
#include "bench/Figures.h"
#include "tests/support/ProgramsOnPath.h"
#include "tests/support/SpeechService.h"

namespace sarovin::bench {
namespace {

using fixture::ProgramsOnPath;
using fixture::SpeechService;
using fixture::SynthesizerStep;

// The window, shown, with the service found ready: the first F5 waited for its voices.
class ListeningWindow {
 public:
  ListeningWindow() {
    qputenv("SPEECHD_ADDRESS", QByteArray::fromStdString(service_.Address()));
    form_.show();
    if (!QTest::qWaitForWindowExposed(&form_)) throw std::runtime_error("the window was never exposed");
    if (form_.keltextedit->Text().empty()) ShowFirstEntry();
    form_.SearchE->setFocus();
    PressF5();
    const std::string headword = Utf8FromThai(form_.keltextedit->Text());
    const auto said = [&] {
      for (const SynthesizerStep& step : service_.Steps()) {
        if (step.kind == SynthesizerStep::Given && step.text == headword) return true;
      }
      return false;
    };
    if (!QTest::qWaitFor(said, 60000)) throw std::runtime_error("the speech service never said the headword");
  }
  void PressF5() { QTest::keyClick(form_.SearchE, Qt::Key_F5); }
  const std::string& Address() const { return service_.Address(); }
  std::string HeadwordUtf8() const { return Utf8FromThai(form_.keltextedit->Text()); }

 private:
  // A dictionary without the default headword opens with no entry shown, and F5 has nothing to say:
  // the entry of the first headword is shown instead.
  void ShowFirstEntry() {
    for (int slot = 1; slot <= form_.Headwords().FilledCount(); ++slot) {
      if (form_.Headwords().Slot(slot).empty()) continue;
      form_.SearchE->SetText(ThaiText(form_.Headwords().Slot(slot)));
      form_.SearchB->click();
      return;
    }
    throw std::runtime_error("the dictionary has no headword to say");
  }

  ProgramsOnPath no_sound_player_{{QStringLiteral("speech-dispatcher")}};  // the service says the headword
  SpeechService service_;
  TForm1 form_;
};

// The service's answers waited for on the window's thread, through the program's own client.
class DirectConnection {
 public:
  explicit DirectConnection(std::string text) : text_(std::move(text)) {
    if (client_.Open() != SpeechReadiness::Ready) throw std::runtime_error("cannot reach the speech service");
  }
  void Say() { client_.Say(text_); }

 private:
  std::string text_;
  SpeechClient client_{-1};  // nothing ends its waits but their time limits
};

// Well inside a frame, whatever the service is doing.
const Target kListenKey{std::nullopt, 1e-3};

}  // namespace

void AddListenFigures(const BenchFolders& folders) {
  QDir::setCurrent(QString::fromStdString(folders.sample));
  const auto window = std::make_shared<ListeningWindow>();
  const auto direct = std::make_shared<DirectConnection>(window->HeadwordUtf8());
  AddFigure(
      "window F5 says the headword: the window's thread",
      [window](benchmark::State& state) {
        for (auto _ : state) window->PressF5();
      },
      "CANCEL SELF and SPEAK on the window's thread, the connection open",
      [direct](benchmark::State& state) {
        for (auto _ : state) direct->Say();
      },
      kListenKey);
}

}  // namespace sarovin::bench
