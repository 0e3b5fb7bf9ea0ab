#include "app/DesktopSpeech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <utility>

namespace sarovin {
namespace {

bool HasThaiVoice(SPDConnection* connection) {
  SPDVoice** voices = spd_list_synthesis_voices(connection);
  bool found = false;
  for (SPDVoice** voice = voices; voice != nullptr && *voice != nullptr && !found; ++voice) {
    found = (*voice)->language != nullptr && IsThaiLanguage((*voice)->language);
  }
  free_spd_voices(voices);
  return found;
}

// The service's default output module when it has a Thai voice, or else the first other module
// that has one.
bool ChooseThaiVoice(SPDConnection* connection) {
  if (HasThaiVoice(connection)) return true;
  char** modules = spd_list_modules(connection);
  bool found = false;
  for (char** module = modules; module != nullptr && *module != nullptr && !found; ++module) {
    found = spd_set_output_module(connection, *module) == 0 && HasThaiVoice(connection);
  }
  free_spd_modules(modules);
  return found;
}

// The program's connection to the service, used by the speech thread alone.
class SpeechConnection {
 public:
  SpeechConnection() = default;
  SpeechConnection(const SpeechConnection&) = delete;
  SpeechConnection& operator=(const SpeechConnection&) = delete;
  ~SpeechConnection() { Close(); }

  bool IsOpen() const { return connection_ != nullptr; }

  // Connects, starting the service where the desktop lets programs start it, and sets it to
  // speak Thai.
  SpeechReadiness Open() {
    char* error = nullptr;
    connection_ = spd_open2("sarovin", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    std::free(error);
    if (connection_ == nullptr) return SpeechReadiness::NoService;
    if (spd_set_language(connection_, "th") != 0 || !ChooseThaiVoice(connection_)) {
      Close();
      return SpeechReadiness::NoThaiVoice;
    }
    return SpeechReadiness::Ready;
  }

  // Stops what the program is still saying, then says the text; false when the service is gone.
  bool Say(const std::string& utf8) {
    spd_cancel(connection_);
    return spd_say(connection_, SPD_TEXT, utf8.c_str()) > 0;
  }

  void Close() {
    if (connection_ == nullptr) return;
    spd_cancel(connection_);
    spd_close(connection_);
    connection_ = nullptr;
  }

 private:
  SPDConnection* connection_ = nullptr;
};

}  // namespace

DesktopSpeech::DesktopSpeech(QObject* parent) : QObject(parent) {}

DesktopSpeech::~DesktopSpeech() {
  if (!thread_.joinable()) return;
  Wake([this] { quit_ = true; });
  thread_.join();
}

void DesktopSpeech::Prepare() {
  if (readiness_ == SpeechReadiness::Unknown) Wake([this] { prepare_ = true; });
}

// The code page 874 text becomes UTF-8 here, where it leaves for the service.
void DesktopSpeech::Say(const ThaiText& text) {
  if (text.empty() || (readiness_ != SpeechReadiness::Unknown && readiness_ != SpeechReadiness::Ready)) return;
  Wake([this, utf8 = ToUnicode(text).toStdString()]() mutable { request_ = std::move(utf8); });
}

void DesktopSpeech::Wake(const std::function<void()>& change) {
  {
    const std::lock_guard lock(mutex_);
    change();
  }
  woken_.notify_one();
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
}

// The service is asked once whether it speaks Thai. A request that finds it gone (it was restarted)
// connects afresh and is said once more.
void DesktopSpeech::Work() {
  // A write to a service that has gone raises SIGPIPE, which would end the program; on this
  // thread the write fails instead.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
  SpeechConnection connection;
  SpeechReadiness readiness = SpeechReadiness::Unknown;
  try {
    for (;;) {
      std::optional<std::string> text;
      {
        std::unique_lock lock(mutex_);
        woken_.wait(lock, [this] { return quit_ || prepare_ || request_.has_value(); });
        if (quit_) return;
        prepare_ = false;
        text = std::exchange(request_, std::nullopt);
      }
      if (readiness == SpeechReadiness::Unknown) {
        readiness = connection.Open();
        Report(readiness);
      }
      if (!text || readiness != SpeechReadiness::Ready || connection.Say(*text)) continue;
      connection.Close();
      readiness = connection.Open();
      if (readiness == SpeechReadiness::Ready && !connection.Say(*text)) readiness = SpeechReadiness::NoService;
      Report(readiness);
    }
  } catch (...) {
    // Only memory can run out here; the program goes on without speech.
    Report(SpeechReadiness::NoService);
  }
}

void DesktopSpeech::Report(SpeechReadiness readiness) {
  QMetaObject::invokeMethod(
      this,
      [this, readiness] {
        if (readiness_ == readiness) return;
        readiness_ = readiness;
        emit ReadinessChanged();
      },
      Qt::QueuedConnection);
}

}  // namespace sarovin
