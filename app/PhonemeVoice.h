#pragma once
// The headword said from its reading: espeak-ng's own program, given the reading as phonemes
// (reading/Renderings.h, EspeakInput), writes the sound, and the sound server's player plays it.
// speech-dispatcher hands espeak-ng only text, which espeak-ng reads by Thai rules of its own that
// say a vowel written before its consonant before it and give no tones; through its phonemes
// every vowel stands in place and every syllable has its tone.
//
// The sound does not pass through the speech service, so nothing there makes it wait for a
// screen reader: the window uses it only while no screen reader is about (app/DesktopSpeech).

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>

class QProcess;

namespace sarovin {

class PhonemeVoice : public QObject {
  Q_OBJECT

 public:
  explicit PhonemeVoice(QObject* parent = nullptr);
  // Stops what it is still saying.
  ~PhonemeVoice() override;

  // True when espeak-ng and a player (paplay, pw-play or aplay) are found on PATH; looked for at
  // every request, so that installing one takes effect at once.
  static bool Available();
  // Stops what it is still saying, then says the phonemes (espeak-ng's input, UTF-8).
  void Say(const std::string& espeak_input);
  void Stop();

 private:
  std::unique_ptr<QProcess> synthesizer_;
  std::unique_ptr<QProcess> player_;
  QTimer time_limit_;  // ends a synthesizer or a player that never ends
};

}  // namespace sarovin
