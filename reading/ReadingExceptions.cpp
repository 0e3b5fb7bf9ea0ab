#include "reading/ReadingExceptions.h"

#include <algorithm>

#include "data/ThaiText.h"

namespace sarovin::reading {
namespace {

struct WrittenIrregular {
  const char* word;        // UTF-8
  const char* respelling;  // UTF-8
  bool inside_words;
};

// What the rules miss, and why: a vowel read long or short against its sign, a letter read that
// no mark silences (or silenced that is read), a linking syllable in a compound.
constexpr WrittenIrregular kWritten[] = {
    {"ก็", "เก้าะ", true},                 // ็ on a bare consonant: a short ɔ
    {"เพชร", "เพ็ด", true},                // long-looking e read short, ร silent
    {"สามารถ", "สา-มาด", true},           // ร and ถ: one final, ร silent
    {"น้ำ", "น้าม", true},                 // ำ read long
    {"ได้", "ด้าย", true},                 // ไ read long
    {"ไม้", "ม้าย", true},                 // ไ read long
    {"ไทย", "ไท", true},                  // ย after ไ silent
    {"ธรรมเนียม", "ทำ-เนียม", true},       // no linking syllable after ธรรม
    {"พรหม", "พฺรม", true},                // ห silent
    {"พราหมณ์", "พฺราม", true},            // ห silent
    {"กรุณา", "กะ-รุ-นา", true},           // กร not a cluster
    {"ภรรยา", "พัน-ระ-ยา", true},          // linking syllable after รร
    {"ศาสนา", "สาด-สะ-หฺนา", true},        // ส read twice
    {"เกียรติ", "เกียด", true},            // ร and ติ silent
    {"สห", "สะ-หะ", true},                 // ห leads no sonorant here (สหรัฐ, สหภาพ)
    {"บัตร", "บัด", true},                 // ร silent before the rest of a compound (บัตรประชาชน)
    {"ศาสตร์", "สาด", true},               // ต silent after a final after า
    {"ภาพยนตร์", "พาบ-พะ-ยน", true},       // linking syllable after ภาพ; ต silent
    {"สุขภาพ", "สุก-ขะ-พาบ", true},        // linking syllable before ภาพ
    {"ราชการ", "ราด-ชะ-กาน", true},        // linking syllable after ราช
    {"ผลไม้", "ผน-ละ-ม้าย", true},         // linking syllable after ผล
    {"พลัง", "พะ-ลัง", true},              // พล not a cluster
    {"ผลิต", "ผะ-หฺลิด", true},            // ผล not a cluster
    {"ทฤษฎี", "ทฺริด-สะ-ดี", true},        // ษ read twice
    {"เศรษฐ", "เสด-ถะ", true},             // ร silent, ษ read as the final
    {"จักรยาน", "จัก-กฺระ-ยาน", true},     // ก read twice, ร read
    {"เจริญ", "จะ-เริน", true},            // จร under เ-ิ read apart
    {"วิทยา", "วิด-ทะ-ยา", true},          // ท read twice
    {"ยุติ", "ยุด-ติ", true},              // ต read twice
    {"อังกฤษ", "อัง-กฺริด", true},         // ฤ read ri after ก
    {"สันสกฤต", "สัน-สะ-กฺริด", true},     // ฤ read ri after ก
};

std::vector<IrregularWord> Converted() {
  std::vector<IrregularWord> words;
  for (const auto& written : kWritten)
    words.push_back({ThaiFromUtf8(written.word), ThaiFromUtf8(written.respelling), written.inside_words});
  std::stable_sort(words.begin(), words.end(),
                   [](const IrregularWord& a, const IrregularWord& b) { return a.word.size() > b.word.size(); });
  return words;
}

}  // namespace

const std::vector<IrregularWord>& IrregularWords() {
  static const std::vector<IrregularWord> words = Converted();
  return words;
}

}  // namespace sarovin::reading

