// The reading of real Thai words, each row the word and how a Thai dictionary and a learner's
// romanisation write its reading. The rows are grouped by the rule of spelling they exercise.

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>
#include <string>

#include "data/ThaiText.h"
#include "reading/Renderings.h"
#include "reading/ThaiReading.h"

namespace sarovin::reading {
namespace {

struct Row {
  const char* word;       // UTF-8
  const char* syllables;  // UTF-8, as a Thai dictionary writes the reading
  const char* romanised;
};

std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.word; }

struct Readings {
  std::string syllables;
  std::string romanised;
  bool unsure;
};

Readings ReadingsOf(const char* utf8) {
  const Reading reading = ReadThai(ThaiFromUtf8(utf8));
  return {Utf8FromThai(ThaiSyllables(reading)), Romanised(reading), reading.Unsure()};
}

class SureReading : public testing::TestWithParam<Row> {};

TEST_P(SureReading, IsReadAsADictionaryWritesIt) {
  const Row& row = GetParam();
  const Readings got = ReadingsOf(row.word);
  EXPECT_EQ(got.syllables, row.syllables) << row.word;
  EXPECT_EQ(got.romanised, row.romanised) << row.word;
  EXPECT_FALSE(got.unsure) << row.word;
}

// Each class with each tone mark it takes, in live and in dead syllables.
INSTANTIATE_TEST_SUITE_P(MidClass, SureReading, testing::Values(
    Row{"กา", "กา", "gaa"}, Row{"ป่า", "ป่า", "bpàa"}, Row{"ป้า", "ป้า", "bpâa"},
    Row{"จ๊ะ", "จ๊ะ", "já"}, Row{"จ๋า", "จ๋า", "jǎa"}, Row{"ตา", "ตา", "dtaa"},
    Row{"ต่ำ", "ต่ำ", "dtàm"}, Row{"ต้ม", "ต้ม", "dtôm"}, Row{"ดี", "ดี", "dii"},
    Row{"กบ", "กบ", "gòp"}, Row{"จับ", "จับ", "jàp"}, Row{"ดุ", "ดุ", "dù"},
    Row{"บ้าน", "บ้าน", "bâan"}, Row{"ไก่", "ไก่", "gài"}, Row{"แก้ว", "แก้ว", "gɛ̂ɛo"},
    Row{"อ่าน", "อ่าน", "àan"}, Row{"อ้วน", "อ้วน", "ûuan"}, Row{"บาท", "บาด", "bàat"},
    Row{"ปาก", "ปาก", "bpàak"}, Row{"ก๋วย", "ก๋วย", "gǔuai"}, Row{"ตั๋ว", "ตั๋ว", "dtǔua"},
    Row{"เกิด", "เกิด", "gə̀ət"}, Row{"ต่อ", "ต่อ", "dtɔ̀ɔ"}, Row{"บิน", "บิน", "bin"}));

INSTANTIATE_TEST_SUITE_P(HighClass, SureReading, testing::Values(
    Row{"ขา", "ขา", "kǎa"}, Row{"ข่า", "ข่า", "kàa"}, Row{"ข้าว", "ข้าว", "kâao"},
    Row{"ขับ", "ขับ", "kàp"}, Row{"ผม", "ผม", "pǒm"}, Row{"ผ่าน", "ผ่าน", "pàan"},
    Row{"ผ้า", "ผ้า", "pâa"}, Row{"สาม", "สาม", "sǎam"}, Row{"ส่ง", "ส่ง", "sòng"},
    Row{"ส้ม", "ส้ม", "sôm"}, Row{"สุข", "สุก", "sùk"}, Row{"ถุง", "ถุง", "tǔng"},
    Row{"ถ้ำ", "ถ้ำ", "tâm"}, Row{"ฝน", "ฝน", "fǒn"}, Row{"ฝาก", "ฝาก", "fàak"},
    Row{"หก", "หก", "hòk"}, Row{"ห้า", "ห้า", "hâa"}, Row{"ฉัน", "ฉัน", "chǎn"},
    Row{"ฉีก", "ฉีก", "chìik"}, Row{"ถูก", "ถูก", "tùuk"}, Row{"ขี่", "ขี่", "kìi"},
    Row{"เสือ", "เสือ", "sʉ̌ʉa"}, Row{"ฐาน", "ถาน", "tǎan"}, Row{"ศาล", "สาน", "sǎan"}));

INSTANTIATE_TEST_SUITE_P(LowClass, SureReading, testing::Values(
    Row{"คา", "คา", "kaa"}, Row{"ค่า", "ค่า", "kâa"}, Row{"ค้า", "ค้า", "káa"},
    Row{"คิด", "คิด", "kít"}, Row{"คุณ", "คุน", "kun"}, Row{"ชาม", "ชาม", "chaam"},
    Row{"ช่าง", "ช่าง", "châang"}, Row{"ช้า", "ช้า", "cháa"}, Row{"ช้าง", "ช้าง", "cháang"},
    Row{"รัก", "รัก", "rák"}, Row{"รีบ", "รีบ", "rîip"}, Row{"มาก", "มาก", "mâak"},
    Row{"พ่อ", "พ่อ", "pɔ̂ɔ"}, Row{"แม่", "แม่", "mɛ̂ɛ"}, Row{"น้อง", "น้อง", "nɔ́ɔng"},
    Row{"ม้า", "ม้า", "máa"}, Row{"นก", "นก", "nók"}, Row{"ลูก", "ลูก", "lûuk"},
    Row{"งาน", "งาน", "ngaan"}, Row{"ยาว", "ยาว", "yaao"}, Row{"วัด", "วัด", "wát"},
    Row{"ฟัน", "ฟัน", "fan"}, Row{"ซื้อ", "ซื้อ", "sʉ́ʉ"}, Row{"ค่ะ", "ค่ะ", "kâ"},
    Row{"คะ", "คะ", "ká"}, Row{"ภาษา", "พา-สา", "paa-sǎa"}, Row{"ธง", "ทง", "tong"},
    Row{"ฆ่า", "ค่า", "kâa"}, Row{"ณ", "นะ", "ná"}, Row{"ญาติ", "ยาด", "yâat"}));

// Every vowel form, short and long, open and closed.
INSTANTIATE_TEST_SUITE_P(Vowels, SureReading, testing::Values(
    Row{"จะ", "จะ", "jà"}, Row{"กัน", "กัน", "gan"}, Row{"มา", "มา", "maa"},
    Row{"ติด", "ติด", "dtìt"}, Row{"ปี", "ปี", "bpii"}, Row{"ขึ้น", "ขึ้น", "kʉ̂n"},
    Row{"มือ", "มือ", "mʉʉ"}, Row{"คืน", "คืน", "kʉʉn"}, Row{"ดู", "ดู", "duu"},
    Row{"เตะ", "เตะ", "dtè"}, Row{"เด็ก", "เด็ก", "dèk"}, Row{"เลข", "เลก", "lêek"},
    Row{"เล่น", "เล่น", "lên"}, Row{"แกะ", "แกะ", "gɛ̀"}, Row{"แข็ง", "แข็ง", "kɛ̌ng"},
    Row{"แดง", "แดง", "dɛɛng"}, Row{"โต๊ะ", "โต๊ะ", "dtó"}, Row{"คน", "คน", "kon"},
    Row{"โรง", "โรง", "roong"}, Row{"เกาะ", "เกาะ", "gɔ̀"}, Row{"เพราะ", "เพฺราะ", "prɔ́"},
    Row{"ล็อก", "ล็อก", "lɔ́k"}, Row{"ขอ", "ขอ", "kɔ̌ɔ"}, Row{"กอด", "กอด", "gɔ̀ɔt"},
    Row{"เยอะ", "เยอะ", "yə́"}, Row{"เธอ", "เทอ", "təə"}, Row{"เดิน", "เดิน", "dəən"},
    Row{"เงิน", "เงิน", "ngəən"}, Row{"เลย", "เลย", "ləəi"}, Row{"เมีย", "เมีย", "miia"},
    Row{"เรียน", "เรียน", "riian"}, Row{"เขียว", "เขียว", "kǐiao"}, Row{"เรือ", "เรือ", "rʉʉa"},
    Row{"เมือง", "เมือง", "mʉʉang"}, Row{"เสื้อ", "เสื้อ", "sʉ̂ʉa"}, Row{"ตัว", "ตัว", "dtuua"},
    Row{"รวม", "รวม", "ruuam"}, Row{"สวย", "สวย", "sǔuai"}, Row{"ด้วย", "ด้วย", "dûuai"},
    Row{"ทำ", "ทำ", "tam"}, Row{"ใจ", "ใจ", "jai"}, Row{"ใส่", "ใส่", "sài"},
    Row{"ไป", "ไป", "bpai"}, Row{"เขา", "เขา", "kǎo"}, Row{"เรา", "เรา", "rao"},
    Row{"ขาว", "ขาว", "kǎao"}, Row{"หิว", "หิว", "hǐu"}, Row{"เร็ว", "เร็ว", "reo"},
    Row{"คอย", "คอย", "kɔɔi"}, Row{"ฤๅษี", "รือ-สี", "rʉʉ-sǐi"}, Row{"ชื่อ", "ชื่อ", "chʉ̂ʉ"},
    Row{"แล้ว", "แล้ว", "lɛ́ɛo"}, Row{"ผัวะ", "ผัวะ", "pùa"}, Row{"เผียะ", "เผียะ", "pìa"}));

// ห before a low sonorant gives it the high class; อ leads ย in four words; a high or mid letter
// read with an implicit a lends its class to the sonorant after it.
INSTANTIATE_TEST_SUITE_P(Leaders, SureReading, testing::Values(
    Row{"หมา", "หมา", "mǎa"}, Row{"หนู", "หนู", "nǔu"}, Row{"หน้า", "หน้า", "nâa"},
    Row{"หลับ", "หลับ", "làp"}, Row{"หวาน", "หวาน", "wǎan"}, Row{"หยุด", "หยุด", "yùt"},
    Row{"หญิง", "หยิง", "yǐng"}, Row{"หมด", "หมด", "mòt"}, Row{"หรือ", "หรือ", "rʉ̌ʉ"},
    Row{"ไหม", "ไหม", "mǎi"}, Row{"ใหม่", "ใหม่", "mài"}, Row{"เหลือง", "เหลือง", "lʉ̌ʉang"},
    Row{"หงส์", "หง", "hǒng"}, Row{"อย่า", "อย่า", "yàa"}, Row{"อยู่", "อยู่", "yùu"},
    Row{"อย่าง", "อย่าง", "yàang"}, Row{"อยาก", "อยาก", "yàak"}, Row{"สนุก", "สะ-หฺนุก", "sà-nùk"},
    Row{"ขนม", "ขะ-หฺนม", "kà-nǒm"}, Row{"ตลาด", "ตะ-หฺลาด", "dtà-làat"}, Row{"จมูก", "จะ-หฺมูก", "jà-mùuk"},
    Row{"สมัย", "สะ-ไหฺม", "sà-mǎi"}, Row{"ฉลาด", "ฉะ-หฺลาด", "chà-làat"}, Row{"อร่อย", "อะ-หฺร่อย", "à-rɔ̀ɔi"},
    Row{"สวัสดี", "สะ-หฺวัด-ดี", "sà-wàt-dii"}, Row{"ถนน", "ถะ-หฺนน", "tà-nǒn"}, Row{"ขยะ", "ขะ-หฺยะ", "kà-yà"},
    Row{"สนาม", "สะ-หฺนาม", "sà-nǎam"}, Row{"ขนาด", "ขะ-หฺนาด", "kà-nàat"}, Row{"เฉลิม", "ฉะ-เหฺลิม", "chà-lə̌əm"},
    Row{"เสมอ", "สะ-เหฺมอ", "sà-mə̌ə"}, Row{"สวรรค์", "สะ-หฺวัน", "sà-wǎn"}));

// True clusters, ผล that is none, and the false clusters whose ร is silent or ทร said ซ.
INSTANTIATE_TEST_SUITE_P(Clusters, SureReading, testing::Values(
    Row{"กราบ", "กฺราบ", "gràap"}, Row{"กลาง", "กฺลาง", "glaang"}, Row{"กว้าง", "กฺว้าง", "gwâang"},
    Row{"ขรุขระ", "ขฺรุ-ขฺระ", "krù-krà"}, Row{"ขลุ่ย", "ขฺลุ่ย", "klùi"}, Row{"ขวา", "ขฺวา", "kwǎa"},
    Row{"ขวด", "ขวด", "kùuat"}, Row{"ครู", "คฺรู", "kruu"}, Row{"คลอง", "คฺลอง", "klɔɔng"},
    Row{"ความ", "คฺวาม", "kwaam"}, Row{"ควร", "ควน", "kuuan"}, Row{"ตรง", "ตฺรง", "dtrong"},
    Row{"ตรวจ", "ตฺรวด", "dtrùuat"}, Row{"ประ", "ปฺระ", "bprà"}, Row{"ปลา", "ปฺลา", "bplaa"},
    Row{"พระ", "พฺระ", "prá"}, Row{"พริก", "พฺริก", "prík"}, Row{"เพลง", "เพฺลง", "pleeng"},
    Row{"พลอย", "พฺลอย", "plɔɔi"}, Row{"ไกล", "ไกฺล", "glai"}, Row{"เปล่า", "เปฺล่า", "bplào"},
    Row{"แปลก", "แปฺลก", "bplɛ̀ɛk"}, Row{"โปรด", "โปฺรด", "bpròot"}, Row{"เกลือ", "เกฺลือ", "glʉʉa"},
    Row{"กรม", "กฺรม", "grom"}, Row{"ครบ", "คฺรบ", "króp"}, Row{"ครอบครัว", "คฺรอบ-คฺรัว", "krɔ̂ɔp-kruua"},
    Row{"กรุงเทพ", "กฺรุง-เทบ", "grung-têep"}, Row{"ผล", "ผน", "pǒn"}, Row{"เผลอ", "เผฺลอ", "plə̌ə"},
    Row{"ทราย", "ซาย", "saai"}, Row{"ทราบ", "ซาบ", "sâap"}, Row{"ทรง", "ซง", "song"},
    Row{"จริง", "จิง", "jing"}, Row{"สร้าง", "ส้าง", "sâang"}, Row{"ศรี", "สี", "sǐi"},
    Row{"เสร็จ", "เส็ด", "sèt"}, Row{"สระ", "สะ", "sà"}, Row{"ทรัพย์", "ซับ", "sáp"},
    Row{"เสริม", "เสิม", "sə̌əm"}, Row{"แขวน", "แขฺวน", "kwɛ̌ɛn"}, Row{"เปรี้ยว", "เปฺรี้ยว", "bprîiao"}));

// Each final letter ends a syllable with its class's sound.
INSTANTIATE_TEST_SUITE_P(Finals, SureReading, testing::Values(
    Row{"กิจ", "กิด", "gìt"}, Row{"ราช", "ราด", "râat"}, Row{"ก๊าซ", "ก๊าด", "gáat"},
    Row{"กฎ", "กด", "gòt"}, Row{"ปรากฏ", "ปฺรา-กด", "bpraa-gòt"}, Row{"รัฐ", "รัด", "rát"},
    Row{"ครุฑ", "คฺรุด", "krút"}, Row{"จิต", "จิด", "jìt"}, Row{"รถ", "รด", "rót"},
    Row{"โกรธ", "โกฺรด", "gròot"}, Row{"ทิศ", "ทิด", "tít"}, Row{"พิษ", "พิด", "pít"},
    Row{"รส", "รด", "rót"}, Row{"โรค", "โรก", "rôok"}, Row{"เมฆ", "เมก", "mêek"},
    Row{"บาป", "บาบ", "bàap"}, Row{"ภาพ", "พาบ", "pâap"}, Row{"กราฟ", "กฺราบ", "gràap"},
    Row{"ลาภ", "ลาบ", "lâap"}, Row{"บุญ", "บุน", "bun"}, Row{"อาหาร", "อา-หาน", "aa-hǎan"},
    Row{"กาฬ", "กาน", "gaan"}, Row{"สาย", "สาย", "sǎai"}, Row{"กิน", "กิน", "gin"},
    Row{"ลิง", "ลิง", "ling"}, Row{"ยาม", "ยาม", "yaam"}, Row{"บัตร", "บัด", "bàt"},
    Row{"สูตร", "สูด", "sùut"}, Row{"มิตร", "มิด", "mít"}, Row{"วัฒน์", "วัด", "wát"}));

// Consonants with no vowel sign: implicit o between two, implicit a on one left over, ɔɔn on a
// last ร, บ as bɔɔ before ร, รร as a with the final or with n.
INSTANTIATE_TEST_SUITE_P(ImplicitVowels, SureReading, testing::Values(
    Row{"คนไทย", "คน-ไท", "kon-tai"}, Row{"สบาย", "สะ-บาย", "sà-baai"}, Row{"มนุษย์", "มะ-นุด", "má-nút"},
    Row{"ทหาร", "ทะ-หาน", "tá-hǎan"}, Row{"มหา", "มะ-หา", "má-hǎa"}, Row{"กฎหมาย", "กด-หมาย", "gòt-mǎai"},
    Row{"ประชาชน", "ปฺระ-ชา-ชน", "bprà-chaa-chon"}, Row{"นคร", "นะ-คอน", "ná-kɔɔn"}, Row{"อักษร", "อัก-สอน", "àk-sɔ̌ɔn"},
    Row{"ละคร", "ละ-คอน", "lá-kɔɔn"}, Row{"พร", "พอน", "pɔɔn"}, Row{"บริษัท", "บอ-ริ-สัด", "bɔɔ-rí-sàt"},
    Row{"บริการ", "บอ-ริ-กาน", "bɔɔ-rí-gaan"}, Row{"ธรรม", "ทำ", "tam"}, Row{"กรรม", "กำ", "gam"},
    Row{"บรรทัด", "บัน-ทัด", "ban-tát"}, Row{"กรรไกร", "กัน-ไกฺร", "gan-grai"}, Row{"สรรพ", "สับ", "sàp"},
    Row{"สถานี", "สะ-ถา-นี", "sà-tǎa-nii"}, Row{"สมุด", "สะ-หฺมุด", "sà-mùt"}, Row{"แสดง", "สะ-แดง", "sà-dɛɛng"},
    Row{"เสด็จ", "สะ-เด็ด", "sà-dèt"}, Row{"เฉพาะ", "ฉะ-เพาะ", "chà-pɔ́"}, Row{"เกษม", "กะ-เสม", "gà-sěem"},
    Row{"โบราณ", "โบ-ราน", "boo-raan"}, Row{"อาทร", "อา-ทอน", "aa-tɔɔn"},
    Row{"สีชมพู", "สี-ชม-พู", "sǐi-chom-puu"}, Row{"ทางรถไฟ", "ทาง-รด-ไฟ", "taang-rót-fai"},
    Row{"จุดกลม", "จุด-กฺลม", "jùt-glom"}, Row{"เต็มดวง", "เต็ม-ดวง", "dtem-duuang"},
    Row{"ราชการ", "ราด-ชะ-กาน", "râat-chá-gaan"}, Row{"การวง", "กาน-วง", "gaan-wong"},
    Row{"กลวง", "กฺลวง", "gluuang"}, Row{"จอร์เจีย", "จอ-เจีย", "jɔɔ-jiia"}, Row{"พ่อแม่", "พ่อ-แม่", "pɔ̂ɔ-mɛ̂ɛ"},
    Row{"สวนสนุก", "สวน-สะ-หฺนุก", "sǔuan-sà-nùk"},
    Row{"เบนิน", "เบ-นิน", "bee-nin"}, Row{"วอลเลย์บอล", "วอน-เล-บอน", "wɔɔn-lee-bɔɔn"}, Row{"สหรัฐ", "สะ-หะ-รัด", "sà-hà-rát"},
    Row{"ราศี", "รา-สี", "raa-sǐi"}, Row{"นาฬิกา", "นา-ลิ-กา", "naa-lí-gaa"}, Row{"อเมริกา", "อะ-เม-ริ-กา", "à-mee-rí-gaa"}));

// ์ silences its letter, and with it a letter between it and a final, or one with ิ or ุ on it.
INSTANTIATE_TEST_SUITE_P(Silenced, SureReading, testing::Values(
    Row{"จันทร์", "จัน", "jan"}, Row{"พระลักษณ์", "พฺระ-ลัก", "prá-lák"}, Row{"ศาสตร์", "สาด", "sàat"},
    Row{"ฟิล์ม", "ฟิม", "fim"}, Row{"สัตว์", "สัด", "sàt"}, Row{"อาทิตย์", "อา-ทิด", "aa-tít"},
    Row{"กษัตริย์", "กะ-สัด", "gà-sàt"}, Row{"การ์ตูน", "กา-ตูน", "gaa-dtuun"}, Row{"เบอร์", "เบอ", "bəə"},
    Row{"ศักดิ์", "สัก", "sàk"}, Row{"สิทธิ์", "สิด", "sìt"}, Row{"พันธุ์", "พัน", "pan"},
    Row{"ลักษณ์", "ลัก", "lák"}, Row{"กอล์ฟ", "กอบ", "gɔ̀ɔp"}, Row{"เทศน์", "เทด", "têet"},
    Row{"วันจันทร์", "วัน-จัน", "wan-jan"}, Row{"อารมณ์", "อา-รม", "aa-rom"}, Row{"วิทยาศาสตร์", "วิด-ทะ-ยา-สาด", "wít-tá-yaa-sàat"}, Row{"บริสุทธิ์", "บอ-ริ-สุด", "bɔɔ-rí-sùt"}));

// Pali and Sanskrit patterns: final ติ and ตุ, and the linking syllable after ธรรม and กรรม.
INSTANTIATE_TEST_SUITE_P(PaliPatterns, SureReading, testing::Values(
    Row{"ชาติ", "ชาด", "châat"}, Row{"ประวัติ", "ปฺระ-หฺวัด", "bprà-wàt"}, Row{"สมบัติ", "สม-บัด", "sǒm-bàt"},
    Row{"เหตุ", "เหด", "hèet"}, Row{"ธาตุ", "ทาด", "tâat"}, Row{"ธรรมชาติ", "ทำ-มะ-ชาด", "tam-má-châat"},
    Row{"กรรมการ", "กำ-มะ-กาน", "gam-má-gaan"}, Row{"ธรรมดา", "ทำ-มะ-ดา", "tam-má-daa"},
    Row{"ประวัติศาสตร์", "ปฺระ-หฺวัด-ติ-สาด", "bprà-wàt-dtì-sàat"}, Row{"ชาติพันธุ์", "ชาด-ติ-พัน", "châat-dtì-pan"},
    Row{"เสรีภาพ", "เส-รี-พาบ", "sěe-rii-pâap"}, Row{"สันติภาพ", "สัน-ติ-พาบ", "sǎn-dtì-pâap"},
    Row{"สหประชาชาติ", "สะ-หะ-ปฺระ-ชา-ชาด", "sà-hà-bprà-chaa-châat"}, Row{"ประโยชน์", "ปฺระ-โหฺยด", "bprà-yòot"}, Row{"ยุติธรรม", "ยุด-ติ-ทำ", "yút-dtì-tam"}));

// Words the rules read wrongly, from the table of irregular words, alone and inside compounds.
INSTANTIATE_TEST_SUITE_P(Irregular, SureReading, testing::Values(
    Row{"ก็", "เก้าะ", "gɔ̂"}, Row{"เพชร", "เพ็ด", "pét"}, Row{"สามารถ", "สา-มาด", "sǎa-mâat"},
    Row{"น้ำ", "น้าม", "náam"}, Row{"น้ำแข็ง", "น้าม-แข็ง", "náam-kɛ̌ng"}, Row{"ได้", "ด้าย", "dâai"},
    Row{"ไทย", "ไท", "tai"}, Row{"ภาษาไทย", "พา-สา-ไท", "paa-sǎa-tai"}, Row{"ราชการ", "ราด-ชะ-กาน", "râat-chá-gaan"},
    Row{"ผลไม้", "ผน-ละ-ม้าย", "pǒn-lá-máai"}, Row{"สุขภาพ", "สุก-ขะ-พาบ", "sùk-kà-pâap"},
    Row{"ภาพยนตร์", "พาบ-พะ-ยน", "pâap-pá-yon"}, Row{"โรงภาพยนตร์", "โรง-พาบ-พะ-ยน", "roong-pâap-pá-yon"},
    Row{"ธรรมเนียม", "ทำ-เนียม", "tam-niiam"}, Row{"พรหม", "พฺรม", "prom"}, Row{"กรุณา", "กะ-รุ-นา", "gà-rú-naa"},
    Row{"ภรรยา", "พัน-ระ-ยา", "pan-rá-yaa"}, Row{"ศาสนา", "สาด-สะ-หฺนา", "sàat-sà-nǎa"},
    Row{"เกียรติ", "เกียด", "gìiat"}, Row{"พลัง", "พะ-ลัง", "pá-lang"},
    Row{"ผลิต", "ผะ-หฺลิด", "pà-lìt"}, Row{"จักรยาน", "จัก-กฺระ-ยาน", "jàk-grà-yaan"},
    Row{"วิทยา", "วิด-ทะ-ยา", "wít-tá-yaa"}, Row{"เจริญ", "จะ-เริน", "jà-rəən"},
    Row{"ทฤษฎี", "ทฺริด-สะ-ดี", "trít-sà-dii"}, Row{"อังกฤษ", "อัง-กฺริด", "ang-grìt"}));

// Repetition, and what is not Thai, read as written.
INSTANTIATE_TEST_SUITE_P(Around, SureReading, testing::Values(
    Row{"เด็กๆ", "เด็ก-เด็ก", "dèk-dèk"}, Row{"มากๆ", "มาก-มาก", "mâak-mâak"}, Row{"ช้าๆ", "ช้า-ช้า", "cháa-cháa"},
    Row{"กระดาษ A4", "กฺระ-ดาด A4", "grà-dàat A4"}, Row{"ธง: ไทย", "ทง: ไท", "tong: tai"},
    Row{"กวานซาแองโกลา (1977–1990)", "กฺวาน-ซา-แอง-โก-ลา (1977–1990)", "gwaan-saa-ɛɛng-goo-laa (1977–1990)"}));

TEST(ReadingIpa, WritesPhonemesWithToneDiacritics) {
  const struct {
    const char* word;
    const char* ipa;
  } rows[] = {
      {"ช้าง", "/t͡ɕʰáːŋ/"}, {"สวัสดี", "/sà.wàt.diː/"}, {"เรือ", "/rɯə/"}, {"น้ำ", "/náːm/"},
      {"ขวา", "/kʰwǎː/"}, {"เงิน", "/ŋɤːn/"}, {"แข็ง", "/kʰɛ̌ŋ/"}, {"อ่าน", "/ʔàːn/"},
      {"ปลา", "/plaː/"}, {"ด้วย", "/dûəj/"}, {"เขียว", "/kʰǐəw/"}, {"ธง: ไทย", "/tʰoŋ/: /tʰaj/"},
  };
  for (const auto& row : rows) EXPECT_EQ(Ipa(ReadThai(ThaiFromUtf8(row.word))), row.ipa) << row.word;
}

// The vowel stays where it is heard (after the initial, also when it is written before it), and the
// tone follows it as espeak-ng's digit.
TEST(EspeakInput, IsEachThaiWordsPhonemesWithVowelsInPlaceAndTones) {
  const struct {
    const char* word;
    const char* input;
  } rows[] = {
      {"กา", "[[ka:3]]"}, {"ป่า", "[[pa:2]]"}, {"บ้าน", "[[ba:5n]]"}, {"ช้าง", "[[cha:4N]]"},
      {"แมว", "[[mae:3w]]"}, {"สวัสดี", "[[sa2wa2tdi:3]]"}, {"ขา", "[[kha:1]]"}, {"เสือ", "[[suea1]]"},
      {"ใจ", "[[ca3j]]"}, {"เกิด", "[[koe:2t]]"}, {"โต๊ะ", "[[to4]]"}, {"ขอ", "[[khO:1]]"},
      {"เรียน", "[[ria3n]]"}, {"ตัว", "[[tua3]]"}, {"ปลา", "[[pla:3]]"}, {"ความ", "[[khwa:3m]]"},
      {"หมา", "[[ma:1]]"}, {"อยู่", "[[ju:2]]"}, {"อ่าน", "[[?a:2n]]"}, {"คือ", "[[khue:3]]"},
      {"ธง: ไทย", "[[tho3N]]: [[tha3j]]"}, {"A4", "A4"},
  };
  for (const auto& row : rows) EXPECT_EQ(EspeakInput(ReadThai(ThaiFromUtf8(row.word))), row.input) << row.word;
}

TEST(EspeakInput, GivesEachOfTheFiveTonesItsOwnDigit) {
  std::set<std::string> inputs;
  for (const char* word : {"กา", "ก่า", "ก้า", "ก๊า", "ก๋า"}) inputs.insert(EspeakInput(ReadThai(ThaiFromUtf8(word))));
  EXPECT_EQ(inputs, (std::set<std::string>{"[[ka:3]]", "[[ka:2]]", "[[ka:5]]", "[[ka:4]]", "[[ka:1]]"}));
}

TEST(ReadingLines, AreTheThreeRenderingsAndMarkAnUnsureReading) {
  EXPECT_EQ(ReadingLines(ReadThai(ThaiFromUtf8("ช้าง"))), "ช้าง\ncháang\n/t͡ɕʰáːŋ/");
  EXPECT_EQ(ReadingLines(ReadThai(ThaiFromUtf8("ฤดู"))), "รึ-ดู\nrʉ́-duu (?)\n/rɯ́.duː/");
  EXPECT_EQ(ReadingLines(ReadThai("A4 (1990)")), "");
  EXPECT_EQ(ReadingLines(ReadThai("")), "");
}

TEST(HeadwordReadingLines, AreLeftOutPastTheLengthLimit) {
  std::string headword;
  while (headword.size() + 4 <= MaxReadHeadwordLength) headword += ThaiFromUtf8("ช้าง");
  EXPECT_NE(HeadwordReadingLines(headword), "");
  EXPECT_EQ(HeadwordReadingLines(headword + ThaiFromUtf8("ช้าง")), "");
}

// Any run of Thai bytes, however it breaks the rules of spelling, is read without reading past its
// end (the sanitized build checks each access), and every syllable gets a written form.
TEST(ReadingOfAnyBytes, StaysWithinTheText) {
  std::mt19937 random(874);
  std::uniform_int_distribution<int> thai_byte(0xA1, 0xFB);
  std::uniform_int_distribution<int> length(1, 12);
  for (int i = 0; i < 20'000; ++i) {
    std::string text(static_cast<std::size_t>(length(random)), ' ');
    for (char& c : text) c = static_cast<char>(thai_byte(random));
    const Reading reading = ReadThai(text);
    const std::string thai = ThaiSyllables(reading);
    ASSERT_EQ(thai.empty(), !reading.HasThai() && Romanised(reading).empty()) << Utf8FromThai(text);
    Ipa(reading);
    EspeakInput(reading);
  }
}

TEST(Repetition, SaysTheWrittenWordOncePerMark) {
  EXPECT_EQ(Romanised(ReadThai(ThaiFromUtf8("เด็กๆๆ"))), "dèk-dèk-dèk");
  // A long row of marks reads in time and memory that grow with it, not doubling with each.
  const std::string marks(100'000, ThaiFromUtf8("ๆ")[0]);
  EXPECT_EQ(ReadThai(ThaiFromUtf8("เด็ก") + marks).segments.front().syllables.size(), 100'001u);
}

// Where the spelling leaves the reading open, the common reading is chosen and marked unsure.
class UnsureReading : public testing::TestWithParam<Row> {};

TEST_P(UnsureReading, IsTheCommonChoiceMarkedUnsure) {
  const Row& row = GetParam();
  const Readings got = ReadingsOf(row.word);
  EXPECT_EQ(got.syllables, row.syllables) << row.word;
  EXPECT_EQ(got.romanised, row.romanised) << row.word;
  EXPECT_TRUE(got.unsure) << row.word;
}

INSTANTIATE_TEST_SUITE_P(Ambiguous, UnsureReading, testing::Values(
    // ฤ is rʉ, ri or rəə by word; rʉ is chosen alone, ri after a consonant.
    Row{"ฤดู", "รึ-ดู", "rʉ́-duu"}, Row{"ฤทธิ์", "รึด", "rʉ́t"},
    // Four or more bare consonants: pairs from the right (ชนบท is said chon-ná-bòt).
    Row{"ชนบท", "ชน-บด", "chon-bòt"}, Row{"สกปรก", "สก-ปฺรก", "sòk-bpròk"},
    Row{"ลูกศรทวน", "ลูก-สอน-ทวน", "lûuk-sɔ̌ɔn-tuuan"},
    // ๆ after a word of several syllables: the whole word is said again.
    Row{"สบายๆ", "สะ-บาย-สะ-บาย", "sà-baai-sà-baai"},
    // ฯ shortens a name that is not written out: left out.
    Row{"กรุงเทพฯ", "กฺรุง-เทบ", "grung-têep"}, Row{"ฯลฯ", "", ""},
    // Thai digits are kept as written.
    Row{"๒๕๖๙", "๒๕๖๙", "๒๕๖๙"}));

TEST(ReadingSources, TellRulesFromTheTableOfIrregularWords) {
  EXPECT_FALSE(ReadThai(ThaiFromUtf8("ช้าง")).FromException());
  EXPECT_TRUE(ReadThai(ThaiFromUtf8("น้ำแข็ง")).FromException());
}

}  // namespace
}  // namespace sarovin::reading
