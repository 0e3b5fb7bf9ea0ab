#include "app/DesktopSpeech.h"

#include <libspeechd.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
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

// How long the window's end waits for the speech thread to close its connection, which takes
// milliseconds where the service answers.
constexpr std::chrono::seconds kEndWait{1};

}  // namespace

// Under the mutex, what the window asks of the speech thread, and the window while it lives.
struct DesktopSpeech::Requests {
  std::mutex mutex;
  std::condition_variable woken;
  bool prepare = false;
  std::optional<std::string> text;  // UTF-8: only the latest request is said
  bool quit = false;
  bool ended = false;  // the thread has closed its connection
  DesktopSpeech* window_side = nullptr;

  // Tells the window's side what the thread found out, while it is there.
  void Report(SpeechReadiness readiness) {
    const std::lock_guard lock(mutex);
    if (window_side == nullptr) return;
    DesktopSpeech* speech = window_side;
    QMetaObject::invokeMethod(speech, [speech, readiness] { speech->Follow(readiness); }, Qt::QueuedConnection);
  }

  // The service is asked once whether it speaks Thai. A request that finds it gone (it was
  // restarted) connects afresh and is said once more.
  void Work() {
    // A write to a service that has gone raises SIGPIPE, which would end the program; on this
    // thread the write fails instead.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    try {
      SpeechConnection connection;
      SpeechReadiness readiness = SpeechReadiness::Unknown;
      for (;;) {
        std::optional<std::string> said;
        {
          std::unique_lock lock(mutex);
          woken.wait(lock, [this] { return quit || prepare || text.has_value(); });
          if (quit) break;
          prepare = false;
          said = std::exchange(text, std::nullopt);
        }
        if (readiness == SpeechReadiness::Unknown) {
          readiness = connection.Open();
          Report(readiness);
        }
        if (!said || readiness != SpeechReadiness::Ready || connection.Say(*said)) continue;
        connection.Close();
        readiness = connection.Open();
        if (readiness == SpeechReadiness::Ready && !connection.Say(*said)) readiness = SpeechReadiness::NoService;
        Report(readiness);
      }
    } catch (...) {
      // Only memory can run out here; the program goes on without speech.
      Report(SpeechReadiness::NoService);
    }
    const std::lock_guard lock(mutex);
    ended = true;
    woken.notify_all();
  }
};

DesktopSpeech::DesktopSpeech(QObject* parent) : QObject(parent), requests_(std::make_shared<Requests>()) {
  requests_->window_side = this;
}

DesktopSpeech::~DesktopSpeech() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(requests_->mutex);
  requests_->quit = true;
  requests_->window_side = nullptr;
  requests_->woken.notify_all();
  const bool ended = requests_->woken.wait_for(lock, kEndWait, [this] { return requests_->ended; });
  lock.unlock();
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void DesktopSpeech::Prepare() {
  if (readiness_ == SpeechReadiness::Unknown) Wake([](Requests& requests) { requests.prepare = true; });
}

// The code page 874 text becomes UTF-8 here, where it leaves for the service.
void DesktopSpeech::Say(const ThaiText& text) {
  if (text.empty() || (readiness_ != SpeechReadiness::Unknown && readiness_ != SpeechReadiness::Ready)) return;
  Wake([utf8 = ToUnicode(text).toStdString()](Requests& requests) mutable { requests.text = std::move(utf8); });
}

void DesktopSpeech::Wake(const std::function<void(Requests&)>& change) {
  {
    const std::lock_guard lock(requests_->mutex);
    change(*requests_);
  }
  requests_->woken.notify_all();
  if (!thread_.joinable()) thread_ = std::thread([requests = requests_] { requests->Work(); });
}

void DesktopSpeech::Follow(SpeechReadiness readiness) {
  if (readiness_ == readiness) return;
  readiness_ = readiness;
  emit ReadinessChanged();
}

}  // namespace sarovin
