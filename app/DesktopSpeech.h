#pragma once
// The desktop's speech service, speech-dispatcher, which says the headword in Thai. The program
// speaks to it through its own client (app/SpeechClient) on a thread of its own, which is started
// by the first request: connecting may start the service (half a second), finding out whether it
// has a Thai voice means reading its list of voices (a second or two), and every request waits for
// the service's answer, so the window never calls the service itself.
//
// The program speaks at the service's "text" priority and stops only its own speech. A screen
// reader speaks at "message" priority (Orca does): while it speaks, the program's text waits, and
// when it speaks again, the program's text gives way, so the program never cuts into it. (Qt's
// TextToSpeech speaks at "message" priority, and stops by cancelling every program's speech, the
// screen reader's too.)

#include <QAccessible>
#include <QObject>
#include <functional>
#include <memory>
#include <thread>

#include "app/PhonemeVoice.h"
#include "data/ThaiText.h"
#include "input/Listening.h"

namespace sarovin {

class DesktopSpeech : public QObject {
  Q_OBJECT

 public:
  explicit DesktopSpeech(QObject* parent = nullptr);
  // Stops what the program is still saying, without waiting for the service's answer: every wait
  // of the speech thread ends at once.
  ~DesktopSpeech() override;

  SpeechReadiness Readiness() const { return readiness_; }
  // Finds out, in the background, whether the service can speak Thai (again, where it could not);
  // ReadinessChanged tells.
  void Prepare();
  // Says the text (code page 874) in Thai, stopping what the program is still saying. While no
  // screen reader is about, a short text with a Thai reading is said from its reading, by espeak-ng
  // itself, where it and a player are installed; else the service says it. Until the service is
  // ready, the latest request waits for it; a service that could not speak is asked again. An empty
  // text says nothing.
  void Say(const ThaiText& text);

 signals:
  void ReadinessChanged();

 private:
  struct Requests;

  // Whether the accessibility bridge is on: a screen reader (or another assistive program) is
  // about. The bridge tells its observers when it goes on or off.
  class ScreenReaderWatch : public QAccessible::ActivationObserver {
   public:
    ScreenReaderWatch() : about_(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }
    ~ScreenReaderWatch() override { QAccessible::removeActivationObserver(this); }
    ScreenReaderWatch(const ScreenReaderWatch&) = delete;
    ScreenReaderWatch& operator=(const ScreenReaderWatch&) = delete;
    void accessibilityActiveChanged(bool active) override { about_ = active; }
    bool About() const { return about_; }

   private:
    bool about_;
  };

  bool SaidFromItsReading(const ThaiText& text);
  void Wake(const std::function<void(Requests&)>& change);
  void Follow(SpeechReadiness readiness);

  SpeechReadiness readiness_ = SpeechReadiness::Unknown;
  // What the window asks of the speech thread, which holds it too.
  std::shared_ptr<Requests> requests_;
  std::thread thread_;
  PhonemeVoice phonemes_;
  ScreenReaderWatch screen_reader_;
};

}  // namespace sarovin
