/*
 * Decides from plain values whether listening is offered, which text is spoken and which language
 * codes count as Thai; no state is kept between calls.
 */
#include "input/Listening.h"

#include "input/SelectionPick.h"

namespace sarovin {

ListenItem ListenItemFor(SpeechReadiness readiness, std::string_view text) {
  switch (readiness) {
    case SpeechReadiness::NotInstalled:
      return {false, "ไม่พบบริการเสียงพูด: ติดตั้งแพ็กเกจ speech-dispatcher และ speech-dispatcher-espeak-ng"};
    case SpeechReadiness::NotAnswering:
      return {!text.empty(), "บริการเสียงพูดไม่ตอบสนอง: จะลองติดต่ออีกครั้งเมื่อสั่งฟังเสียง"};
    case SpeechReadiness::NoThaiVoice:
      return {false, "บริการเสียงพูดไม่มีเสียงภาษาไทย: ติดตั้งแพ็กเกจ speech-dispatcher-espeak-ng"};
    case SpeechReadiness::Unknown:
    case SpeechReadiness::Ready:
      break;
  }
  return {!text.empty(), ""};
}

ThaiText TextToHear(const ThaiText& headword, std::string_view selected) {
  ThaiText trimmed = TrimBlanksAndControls(selected);
  return trimmed.empty() ? headword : trimmed;
}

bool IsThaiLanguage(std::string_view code) {
  // The length test comes first so that "th" alone never reads a third character; "th-TH" passes,
  // while "tha" is refused.
  return code.substr(0, 2) == "th" && (code.size() == 2 || code[2] == '-' || code[2] == '_');
}

}  // namespace sarovin
