/*
 * Checks the decisions behind hearing Thai text aloud: whether the item can be chosen and what its
 * tooltip says, which text is spoken, and whether a language code means Thai. Each test runs one
 * free function over a table of inputs and shares no state with the others, so their order does
 * not matter. The Thai text passed in is code page 874, one byte a character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/Listening.h"

namespace sarovin {
namespace {

TEST(ListenItemFor, CanBeChosenWhileTheServiceMaySpeakAndTellsWhatToInstallOrThatItDidNotAnswer) {
  struct Case {
    SpeechReadiness readiness;
    std::string text;
    bool enabled;
    std::string tooltip;
  };
  const std::string no_service = "ไม่พบบริการเสียงพูด: ติดตั้งแพ็กเกจ speech-dispatcher และ speech-dispatcher-espeak-ng";
  const std::string not_answering = "บริการเสียงพูดไม่ตอบสนอง: จะลองติดต่ออีกครั้งเมื่อสั่งฟังเสียง";
  const std::string no_thai_voice = "บริการเสียงพูดไม่มีเสียงภาษาไทย: ติดตั้งแพ็กเกจ speech-dispatcher-espeak-ng";
  // Empty text disables the item in every state, yet the tooltip still follows the readiness
  // alone.
  const std::vector<Case> cases = {
      {SpeechReadiness::Ready, "\xA1\xD2", true, ""},
      // Not known yet: the request waits for the answer.
      {SpeechReadiness::Unknown, "\xA1\xD2", true, ""},
      {SpeechReadiness::Ready, "", false, ""},
      {SpeechReadiness::Unknown, "", false, ""},
      {SpeechReadiness::NotInstalled, "\xA1\xD2", false, no_service},
      {SpeechReadiness::NotInstalled, "", false, no_service},
      // The next request asks the service again.
      {SpeechReadiness::NotAnswering, "\xA1\xD2", true, not_answering},
      {SpeechReadiness::NotAnswering, "", false, not_answering},
      {SpeechReadiness::NoThaiVoice, "\xA1\xD2", false, no_thai_voice},
      {SpeechReadiness::NoThaiVoice, "", false, no_thai_voice},
  };
  for (const Case& c : cases) {
    const ListenItem item = ListenItemFor(c.readiness, c.text);
    // The byte count tells apart the two rows of one readiness: 2 with text, 0 without.
    EXPECT_EQ(item.enabled, c.enabled) << static_cast<int>(c.readiness) << " with " << c.text.size() << " bytes";
    EXPECT_EQ(item.tooltip, c.tooltip) << static_cast<int>(c.readiness) << " with " << c.text.size() << " bytes";
  }
}

TEST(TextToHear, IsTheTrimmedSelectionOrElseTheHeadword) {
  const std::string headword = "\xA1\xD2", word = "\xA2\xE9\xD2\xC7", line_end = "\r\n";
  // A selection of nothing but spaces, tabs and line ends counts as none. Trimming touches the
  // ends only, so a line break between two words stays.
  const std::vector<std::pair<std::string, std::string>> selected_and_heard = {
      {"", headword},
      {word, word},
      {" \t" + word + line_end, word},
      {"  " + line_end + "\t", headword},
      {word + line_end + " " + headword, word + line_end + " " + headword},
  };
  for (const auto& [selected, heard] : selected_and_heard) EXPECT_EQ(TextToHear(headword, selected), heard) << selected;
}

TEST(IsThaiLanguage, TakesThaiWithOrWithoutARegionOnly) {
  for (const char* code : {"th", "th-TH", "th_TH"}) EXPECT_TRUE(IsThaiLanguage(code)) << code;
  // "thx" shows that a bare prefix match is not enough, and "en-TH" that a Thai region does not
  // make the language Thai.
  for (const char* code : {"", "t", "thx", "en", "en-TH", "zh"}) EXPECT_FALSE(IsThaiLanguage(code)) << code;
}

}  // namespace
}  // namespace sarovin
