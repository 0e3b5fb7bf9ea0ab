#include "reading/Letters.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace sarovin::reading {
namespace {

using C = ConsonantClass;
using S = Sound;
using F = Final;

// ก (0xA1) to ฮ (0xCE), in the code page's order; ฤ and ฦ keep their places unused.
constexpr std::array<LetterFacts, 46> kLetters = {{
    {C::Mid, S::K, F::K},         // ก
    {C::High, S::Kh, F::K},       // ข
    {C::High, S::Kh, F::K},       // ฃ
    {C::Low, S::Kh, F::K},        // ค
    {C::Low, S::Kh, F::K},        // ฅ
    {C::Low, S::Kh, F::K},        // ฆ
    {C::Low, S::Ng, F::Ng},       // ง
    {C::Mid, S::C, F::T},         // จ
    {C::High, S::Ch, F::T},       // ฉ
    {C::Low, S::Ch, F::T},        // ช
    {C::Low, S::S, F::T},         // ซ
    {C::Low, S::Ch, F::T},        // ฌ
    {C::Low, S::Y, F::N},         // ญ
    {C::Mid, S::D, F::T},         // ฎ
    {C::Mid, S::T, F::T},         // ฏ
    {C::High, S::Th, F::T},       // ฐ
    {C::Low, S::Th, F::T},        // ฑ
    {C::Low, S::Th, F::T},        // ฒ
    {C::Low, S::N, F::N},         // ณ
    {C::Mid, S::D, F::T},         // ด
    {C::Mid, S::T, F::T},         // ต
    {C::High, S::Th, F::T},       // ถ
    {C::Low, S::Th, F::T},        // ท
    {C::Low, S::Th, F::T},        // ธ
    {C::Low, S::N, F::N},         // น
    {C::Mid, S::B, F::P},         // บ
    {C::Mid, S::P, F::P},         // ป
    {C::High, S::Ph, F::P},       // ผ
    {C::High, S::F, F::P},        // ฝ
    {C::Low, S::Ph, F::P},        // พ
    {C::Low, S::F, F::P},         // ฟ
    {C::Low, S::Ph, F::P},        // ภ
    {C::Low, S::M, F::M},         // ม
    {C::Low, S::Y, F::J},         // ย
    {C::Low, S::R, F::N},         // ร
    {C::Low, S::R, F::None},      // ฤ (read as a vowel)
    {C::Low, S::L, F::N},         // ล
    {C::Low, S::L, F::None},      // ฦ (read as a vowel)
    {C::Low, S::W, F::W},         // ว
    {C::High, S::S, F::T},        // ศ
    {C::High, S::S, F::T},        // ษ
    {C::High, S::S, F::T},        // ส
    {C::High, S::H, F::None},     // ห
    {C::Low, S::L, F::N},         // ฬ
    {C::Mid, S::Glottal, F::None},  // อ
    {C::Low, S::H, F::None},      // ฮ
}};

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

bool IsConsonant(char byte) {
  return Byte(byte) >= 0xA1 && Byte(byte) <= 0xCE && byte != Cp874(U'ฤ') && byte != Cp874(U'ฦ');
}

const LetterFacts& FactsOf(char consonant) { return kLetters[Byte(consonant) - 0xA1]; }

bool IsLowSonorant(char consonant) {
  constexpr char kSonorants[] = {Cp874(U'ง'), Cp874(U'ญ'), Cp874(U'น'), Cp874(U'ม'),
                                 Cp874(U'ย'), Cp874(U'ร'), Cp874(U'ล'), Cp874(U'ว')};
  return std::find(std::begin(kSonorants), std::end(kSonorants), consonant) != std::end(kSonorants);
}

char PlainLetter(char consonant) {
  // ก..ฮ in the code page's order, each replaced by its everyday letter.
  static const std::u32string_view kPlain = U"กขขคคคงจฉชซชยดตถททนดตถททนบปผฝพฟพมยรฤลฦวสสสหลอฮ";
  return Cp874(kPlain[Byte(consonant) - 0xA1]);
}

}  // namespace sarovin::reading
