#pragma once
// A speech-dispatcher of the test's own, speaking through espeak-ng to ALSA's null device (without a
// sound server the default output hangs), with its socket, configuration and logs in a folder of its
// own, so that tests run side by side. The espeak-ng output module writes a debug log: each text
// the synthesizer was given, each time it was stopped in the middle of one, and each time it
// finished one. That log, not the program, tells what was said.

#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace sarovin::fixture {

// One thing the synthesizer did; Stopped and Finished end the text given last.
struct SynthesizerStep {
  enum Kind { Given, Stopped, Finished };
  Kind kind;
  std::string text;  // UTF-8, for Given; speech-dispatcher hands it on in its compatibility form (NFKC)
  bool operator==(const SynthesizerStep& other) const = default;
};

class SpeechService {
 public:
  // Thai: espeak-ng, with its Thai voice. NoVoice: speech-dispatcher's dummy module alone, which
  // has no voice for any language.
  enum class Voices { Thai, NoVoice };

  // Starts the service; throws when it does not start.
  explicit SpeechService(Voices voices = Voices::Thai);
  ~SpeechService();
  SpeechService(const SpeechService&) = delete;
  SpeechService& operator=(const SpeechService&) = delete;

  // How a client reaches it, as the environment variable SPEECHD_ADDRESS gives it.
  const std::string& Address() const { return address_; }
  // An address where no service listens, in the same folder.
  std::string AddressOfNoService() const;
  // A configuration folder (for XDG_CONFIG_HOME) that forbids clients to start a service.
  std::string ConfigWithoutAutoSpawn() const;

  // Ends the service as a kill does, and starts it again on the same socket.
  void Kill();
  void Start();
  // Stops the service where it stands, as a debugger or a hung machine leaves it: it answers
  // nothing until it goes on.
  void Pause();
  void GoOn();

  // What the synthesizer did so far, in order.
  std::vector<SynthesizerStep> Steps() const;

 private:
  std::string Path(const char* name) const;

  QTemporaryDir folder_;
  std::string address_;
  QProcess process_;
};

}  // namespace sarovin::fixture
