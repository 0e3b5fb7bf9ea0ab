#pragma once
// The forty keys enabled for the empty search text, written out here apart from the search code
// that decides them: the letters ก to ฮ but ฃ ฅ ฏ ฑ ฒ ณ ฝ ฦ ษ ฬ ฮ, and the leading vowels เ แ โ ใ ไ.

#include <vector>

namespace sarovin::fixture {

// The key numbers in key order.
inline const std::vector<int>& StartKeyNumbers() {
  static const std::vector<int> numbers = {
      1,   // ก
      2,   // ข
      3,   // ค
      4,   // ฆ
      5,   // ง
      6,   // จ
      7,   // ฉ
      8,   // ช
      9,   // ซ
      10,  // ฌ
      11,  // ญ
      12,  // ฎ
      14,  // ฐ
      18,  // ด
      19,  // ต
      20,  // ถ
      21,  // ท
      22,  // น
      23,  // บ
      24,  // ป
      25,  // ผ
      27,  // พ
      28,  // ฟ
      29,  // ภ
      30,  // ม
      31,  // ย
      32,  // ร
      33,  // ล
      34,  // ว
      35,  // ศ
      37,  // ส
      38,  // ห
      40,  // อ
      42,  // ฤ
      45,  // เ
      46,  // แ
      47,  // โ
      48,  // ใ
      49,  // ไ
      79,  // ธ
  };
  return numbers;
}

}  // namespace sarovin::fixture
