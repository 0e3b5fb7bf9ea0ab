/*
 * Speaks phonemes through two child processes, espeak-ng writing a WAV stream straight into the
 * standard input of a sound player. Say ends what still runs, looks both programs up afresh, joins
 * them and starts them. Stop, which the destructor and the time limit also call, ends the pair.
 */
#include "app/PhonemeVoice.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

#include "app/SpeechLog.h"

namespace sarovin {
namespace {

// A headword is said in a second or two; a phrase of the meaning box's in a few.
constexpr int kTimeLimitMs = 30000;

struct Player {
  QString program;
  QStringList arguments;  // reading a WAV stream from standard input
};

// PulseAudio's player (also served by PipeWire's PulseAudio server), PipeWire's own, or ALSA's.
std::optional<Player> FindPlayer() {
  const Player players[] = {{QStringLiteral("paplay"), {}},
                            {QStringLiteral("pw-play"), {QStringLiteral("-")}},
                            {QStringLiteral("aplay"), {QStringLiteral("-q")}}};
  for (const Player& player : players) {
    const QString path = QStandardPaths::findExecutable(player.program);
    if (!path.isEmpty()) return Player{path, player.arguments};
  }
  return std::nullopt;
}

QString Synthesizer() { return QStandardPaths::findExecutable(QStringLiteral("espeak-ng")); }

// Disconnecting first keeps the killed process's finished signal from reaching the timer. The
// wait, a second at most, lets the process be gone before its object is deleted.
void End(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  process->disconnect();
  process->kill();
  process->waitForFinished(1000);
  process.reset();
}

}  // namespace

PhonemeVoice::PhonemeVoice(QObject* parent) : QObject(parent) {
  time_limit_.setSingleShot(true);
  time_limit_.setInterval(kTimeLimitMs);
  connect(&time_limit_, &QTimer::timeout, this, [this] {
    qCInfo(lcSpeech) << "espeak-ng or the player took longer than" << kTimeLimitMs << "ms; stopped";
    Stop();
  });
}

PhonemeVoice::~PhonemeVoice() { Stop(); }

bool PhonemeVoice::Available() { return !Synthesizer().isEmpty() && FindPlayer().has_value(); }

void PhonemeVoice::Say(const std::string& espeak_input) {
  Stop();
  const std::optional<Player> player = FindPlayer();
  const QString synthesizer = Synthesizer();
  if (!player || synthesizer.isEmpty()) return;
  synthesizer_ = std::make_unique<QProcess>();
  player_ = std::make_unique<QProcess>();
  // Qt sets up the pipe when the processes start, so the two are joined before either start call.
  synthesizer_->setStandardOutputProcess(player_.get());
  synthesizer_->setStandardErrorFile(QProcess::nullDevice());
  player_->setStandardOutputFile(QProcess::nullDevice());
  player_->setStandardErrorFile(QProcess::nullDevice());
  // The player outlasts the synthesizer, as it still has sound to play, so its end is the one that
  // stops the limit.
  connect(player_.get(), &QProcess::finished, this, [this] { time_limit_.stop(); });
  player_->start(player->program, player->arguments);
  synthesizer_->start(synthesizer, {QStringLiteral("-v"), QStringLiteral("th"), QStringLiteral("--stdout"),
                                    QString::fromStdString(espeak_input)});
  time_limit_.start();
}

void PhonemeVoice::Stop() {
  time_limit_.stop();
  // Either pointer may be null here, as before the first Say; End then does nothing.
  End(synthesizer_);
  End(player_);
}

}  // namespace sarovin
