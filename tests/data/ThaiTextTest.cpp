/*
 * Checks the conversions between Unicode and single-byte Thai text in both directions, and the
 * search for the first character that has no byte.
 */
#include <gtest/gtest.h>

#include "data/ThaiText.h"

namespace sarovin {
namespace {

TEST(ThaiText, ThaiLettersAreOneBytePerCharacter) {
  // ก U+0E01 -> A1, ธ U+0E18 -> B8, ุ U+0E38 -> D8, ๛ U+0E5B -> FB
  EXPECT_EQ(ThaiFromUtf8("กธุ๛ a"), "\xA1\xB8\xD8\xFB\x20\x61");
  EXPECT_EQ(ToUnicode("\xA1\xB8\xD8\xFB"), QString::fromUtf8("กธุ๛"));
}

TEST(ThaiText, EveryByteSurvivesARoundTripThroughUnicode) {
  for (int byte = 0; byte < 256; ++byte) {
    // Built by count, so byte 0 gives a text of length one; a C string would end there.
    const ThaiText text(1, static_cast<char>(byte));
    const QString unicode = ToUnicode(text);
    ASSERT_EQ(unicode.size(), 1) << "byte " << byte;
    EXPECT_EQ(ToThai(unicode), text) << "byte " << byte;
  }
}

TEST(ThaiText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The emoji is two UTF-16 units in the QString but yields one question mark, so two marks follow
  // A1, not three.
  EXPECT_EQ(ToThai(QString::fromUtf8("ก😀é")), "\xA1??");
  // Invisible characters the converter would silently drop still take their place.
  EXPECT_EQ(ToThai(QString::fromUtf8("ก\u200Bข\uFEFF")), "\xA1?\xA2?");
}

TEST(ThaiText, FindsTheFirstCharacterTheCodePageCannotHold) {
  EXPECT_EQ(FirstCharOutsideThaiCodePage(QString::fromUtf8("กขค abc")), std::nullopt);
  // Expects the whole code point, not its first surrogate D83D, and the emoji rather than the
  // later é.
  EXPECT_EQ(FirstCharOutsideThaiCodePage(QString::fromUtf8("กา😀é")), char32_t{0x1F600});
  EXPECT_EQ(FirstCharOutsideThaiCodePage(QString::fromUtf8("aé")), char32_t{0xE9});
  EXPECT_EQ(FirstCharOutsideThaiCodePage(QString::fromUtf8("ก\u200Bข")), char32_t{0x200B});
  EXPECT_EQ(FirstCharOutsideThaiCodePage(QString::fromUtf8("ก\uFEFF")), char32_t{0xFEFF});
}

}  // namespace
}  // namespace sarovin
