/*
 * Runs a private speech-dispatcher and reads back from its module's debug log what the synthesizer
 * was given. The constructor lays out the folder and configuration, then Start launches the
 * process and waits for its socket. Kill followed by Start gives a new service at the same
 * address, with the old log set aside first, so Steps covers all the runs in order. Pause and GoOn
 * freeze and resume the process by signals.
 */
#include "tests/support/SpeechService.h"

#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <stdexcept>

namespace sarovin::fixture {
namespace {

void Write(const std::string& path, const QByteArray& text) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    throw std::runtime_error("cannot write " + path);
  }
}

// A file that is missing or cannot be opened reads as empty. Start and Steps rely on this, since a
// first run has no logs yet.
QByteArray Read(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The service's configuration: the output module, where its sound goes, and the module's debug
// log.
QByteArray Configuration(SpeechService::Voices voices) {
  const QByteArray output = "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\nLogLevel 3\n";
  if (voices == SpeechService::Voices::NoVoice) {
    return output + "AddModule \"dummy\" \"sd_dummy\" \"\"\nDefaultModule dummy\n";
  }
  return output + "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule espeak-ng\n";
}

QByteArray EspeakModuleWithDebugLog() {
  QByteArray conf = Read("/etc/speech-dispatcher/modules/espeak-ng.conf");
  if (conf.isEmpty()) throw std::runtime_error("speech-dispatcher's espeak-ng module is not installed");
  // Only a setting at the start of a line is changed, so a commented one stays as it is. The first
  // line has no newline before it and needs the check of its own below.
  conf.replace("\nDebug 0", "\nDebug 1");
  if (conf.startsWith("Debug 0")) conf.replace(0, 7, "Debug 1");
  return conf;
}

// The text as the module wrote it into its SSML: the five escaped characters back.
std::string Unescaped(QString text) {
  // The ampersand must come last: "&amp;lt;" stands for the text "&lt;", and turning "&amp;" back
  // first would make it "<".
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return text.toStdString();
}

}  // namespace

SpeechService::SpeechService(Voices voices) {
  if (!folder_.isValid()) throw std::runtime_error("cannot make the speech service's folder");
  // QFile does not create folders, so these must exist before the configuration is written.
  for (const char* sub : {"config/modules", "log", "runtime"}) QDir().mkpath(QString::fromStdString(Path(sub)));
  // A runtime directory is expected to be open to its owner alone.
  QFile::setPermissions(QString::fromStdString(Path("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  Write(Path("config/speechd.conf"), Configuration(voices));
  if (voices == Voices::Thai) Write(Path("config/modules/espeak-ng.conf"), EspeakModuleWithDebugLog());
  address_ = "unix_socket:" + Path("runtime/speechd.sock");
  Start();
}

// Kill waits for the process to end, and only then do the members go and the folder with them.
SpeechService::~SpeechService() { Kill(); }

std::string SpeechService::Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)).toStdString(); }

std::string SpeechService::AddressOfNoService() const { return "unix_socket:" + Path("runtime/nobody.sock"); }

std::string SpeechService::ConfigWithoutAutoSpawn() const {
  QDir().mkpath(QString::fromStdString(Path("no-spawn/speech-dispatcher")));
  Write(Path("no-spawn/speech-dispatcher/speechd.conf"), "DisableAutoSpawn\n");
  return Path("no-spawn");
}

// A service started again writes its module's log afresh: what the one before wrote is kept.
void SpeechService::Start() {
  const QByteArray earlier = Read(Path("log/espeak-ng.log"));
  if (!earlier.isEmpty()) {
    // The old contents are read whole before Write truncates the same file, so a third run still
    // keeps the first one's log.
    Write(Path("log/earlier.log"), Read(Path("log/earlier.log")) + earlier);
    // If the copied log stayed, Steps would count its entries twice until the module replaced it.
    QFile::remove(QString::fromStdString(Path("log/espeak-ng.log")));
  }
  const std::string socket = Path("runtime/speechd.sock");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(Path("runtime")));
  process_.setProcessEnvironment(environment);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(QString::fromStdString(Path("log/service.out")), QIODevice::Append);
  // With --run-single the service stays in the foreground, so process_ is the service itself, the
  // one that Kill and Pause must reach. A timeout of 0 keeps it from leaving when no client is
  // connected.
  process_.start(QStringLiteral("speech-dispatcher"),
                 {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                  QStringLiteral("--config-dir"), QString::fromStdString(Path("config")),
                  QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                  QStringLiteral("--socket-path"), QString::fromStdString(socket),
                  QStringLiteral("--log-dir"), QString::fromStdString(Path("log"))});
  // A fresh machine with cold caches, beside other tests on every core, takes its time.
  const QDeadlineTimer deadline(20000);
  // The socket file is the sign that the service is up, so none may be left over from an earlier
  // run.
  while (!QFileInfo::exists(QString::fromStdString(socket))) {
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
      throw std::runtime_error("speech-dispatcher did not start: " + Read(Path("log/service.out")).toStdString());
    }
    QThread::msleep(20);
  }
}

void SpeechService::Kill() {
  if (process_.state() == QProcess::NotRunning) return;
  // SIGKILL also ends a process halted by Pause, so a paused service can be killed without GoOn.
  process_.kill();
  process_.waitForFinished(10000);
  // A killed service cannot tidy up. Its old socket file would make the next Start return before
  // the new service listens.
  QFile::remove(QString::fromStdString(Path("runtime/speechd.sock")));
}

// SIGSTOP cannot be caught or ignored, and the socket stays in place meanwhile. The service must
// be running.
void SpeechService::Pause() { ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP); }

void SpeechService::GoOn() { ::kill(static_cast<pid_t>(process_.processId()), SIGCONT); }

std::vector<SynthesizerStep> SpeechService::Steps() const {
  // One pattern with three alternatives keeps the steps in log order. The dot matches newlines
  // too, as a text may span lines, and the lazy match ends at the first closing tag.
  static const QRegularExpression step(
      QStringLiteral(R"(Requested data: \|<speak>(.*?)</speak>\||(Synth stopped)|(Leaving module_speak\(\) normally))"),
      QRegularExpression::DotMatchesEverythingOption);
  std::vector<SynthesizerStep> steps;
  const QString log = QString::fromUtf8(Read(Path("log/earlier.log")) + Read(Path("log/espeak-ng.log")));
  for (const QRegularExpressionMatch& match : step.globalMatch(log)) {
    // An empty text still counts as captured, so it gives a Given step. A log with <speak>a &amp;
    // b</speak> and then "Synth stopped" yields Given "a & b" and Stopped with no text.
    if (match.hasCaptured(1)) {
      steps.push_back({SynthesizerStep::Given, Unescaped(match.captured(1))});
    } else {
      steps.push_back({match.hasCaptured(2) ? SynthesizerStep::Stopped : SynthesizerStep::Finished, {}});
    }
  }
  return steps;
}

}  // namespace sarovin::fixture
