#pragma once
// Hearing the headword: what the item "ฟังเสียง" of the entry boxes' context menus says, and
// whether it can be chosen, as plain values; the window's speech (app/DesktopSpeech) does the
// speaking.

#include <string_view>

#include "data/ThaiText.h"

namespace sarovin {

// What the desktop's speech service can do for the program, as far as it is known yet.
enum class SpeechReadiness {
  Unknown,       // not asked yet, or being asked: a request waits for the answer
  Ready,         // it speaks Thai
  NotInstalled,  // there is no service, and none to start
  NotAnswering,  // a service is there (or could be started) but did not answer as it should
  NoThaiVoice,   // the service has no voice for Thai
};

struct ListenItem {
  bool enabled = false;
  const char* tooltip = "";  // UTF-8; empty where the item needs no explaining
};

// The item for the text it would say: it can be chosen while the service may speak and there is
// something to say; when the service cannot speak Thai, its tooltip says what to install. A
// service that did not answer is asked again at the next request, so its item can still be chosen,
// and its tooltip says so.
ListenItem ListenItemFor(SpeechReadiness readiness, std::string_view text);

// What the meaning box's item says: the selection without blanks and control bytes at its ends,
// or the headword when the selection holds nothing else.
ThaiText TextToHear(const ThaiText& headword, std::string_view selected);

// True for the language code of a Thai voice ("th", or "th" with a region: "th-TH", "th_TH").
bool IsThaiLanguage(std::string_view code);

}  // namespace sarovin
