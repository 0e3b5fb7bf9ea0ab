#include "app/DesktopSpeech.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/SpeechClient.h"
#include "app/SpeechLog.h"
#include "reading/Renderings.h"
#include "reading/ThaiReading.h"

namespace sarovin {
namespace {

// Readable once written to: the window's end tells the speech thread's waits on the service with
// it.
class EndSignal {
 public:
  EndSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  }
  EndSignal(const EndSignal&) = delete;
  EndSignal& operator=(const EndSignal&) = delete;
  ~EndSignal() { ::close(fd_); }
  int fd() const { return fd_; }
  void Raise() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof(one));
  }

 private:
  int fd_;
};

}  // namespace

// Under the mutex, what the window asks of the speech thread, and the window while it lives.
struct DesktopSpeech::Requests {
  std::mutex mutex;
  std::condition_variable woken;
  bool prepare = false;
  bool stop = false;                // the program's speech, as a new request said otherwise begins
  std::optional<std::string> text;  // UTF-8: only the latest request is said
  bool quit = false;
  EndSignal end;
  DesktopSpeech* window_side = nullptr;

  // Tells the window's side what the thread found out, while it is there.
  void Report(SpeechReadiness readiness) {
    const std::lock_guard lock(mutex);
    if (window_side == nullptr) return;
    DesktopSpeech* speech = window_side;
    QMetaObject::invokeMethod(speech, [speech, readiness] { speech->Follow(readiness); }, Qt::QueuedConnection);
  }

  // The service is asked whether it speaks Thai until it is known to; a request that finds it gone
  // (it was restarted) connects afresh and is said once more.
  void Work() {
    try {
      SpeechClient client(end.fd());
      SpeechReadiness readiness = SpeechReadiness::Unknown;
      for (;;) {
        std::optional<std::string> said;
        bool prepared = false;
        bool stopped = false;
        {
          std::unique_lock lock(mutex);
          woken.wait(lock, [this] { return quit || prepare || stop || text.has_value(); });
          if (quit) break;
          prepared = std::exchange(prepare, false);
          said = std::exchange(text, std::nullopt);
          stopped = std::exchange(stop, false);
        }
        // Only stopping: where the service is not ready, the program says nothing there.
        if (stopped && !said && !prepared) {
          if (readiness == SpeechReadiness::Ready && !client.Stop()) readiness = SpeechReadiness::Unknown;
          continue;
        }
        if (readiness != SpeechReadiness::Ready) {
          readiness = client.Open();
          Report(readiness);
        }
        if (!said || readiness != SpeechReadiness::Ready || client.Say(*said)) continue;
        qCInfo(lcSpeech) << "the speech service did not take the text; connecting afresh";
        readiness = client.Open();
        if (readiness == SpeechReadiness::Ready && !client.Say(*said)) readiness = SpeechReadiness::NotAnswering;
        Report(readiness);
      }
    } catch (const std::exception& error) {
      // Only memory can run out here; the program goes on without speech.
      qCInfo(lcSpeech) << "the speech thread ended:" << error.what();
      Report(SpeechReadiness::NotAnswering);
    }
  }
};

DesktopSpeech::DesktopSpeech(QObject* parent) : QObject(parent), requests_(std::make_shared<Requests>()) {
  requests_->window_side = this;
}

DesktopSpeech::~DesktopSpeech() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(requests_->mutex);
    requests_->quit = true;
    requests_->window_side = nullptr;
  }
  requests_->woken.notify_all();
  requests_->end.Raise();
  thread_.join();
}

void DesktopSpeech::Prepare() {
  if (readiness_ != SpeechReadiness::Ready) Wake([](Requests& requests) { requests.prepare = true; });
}

// The code page 874 text becomes UTF-8 here, where it leaves for the service.
void DesktopSpeech::Say(const ThaiText& text) {
  if (text.empty() || SaidFromItsReading(text)) return;
  phonemes_.Stop();
  Wake([utf8 = ToUnicode(text).toStdString()](Requests& requests) mutable { requests.text = std::move(utf8); });
}

// A screen reader speaks through the service, which makes the program's text wait for it: while one
// is about (the accessibility bridge is on), the service says everything. Reading a text longer
// than a headword would cost the window more than a moment.
bool DesktopSpeech::SaidFromItsReading(const ThaiText& text) {
  if (screen_reader_.About() || text.size() > reading::MaxReadHeadwordLength || !PhonemeVoice::Available()) return false;
  const reading::Reading reading = reading::ReadThai(text);
  if (!reading.HasThai()) return false;
  if (thread_.joinable()) Wake([](Requests& requests) { requests.stop = true; });
  phonemes_.Say(reading::EspeakInput(reading));
  return true;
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
