/*
 * Checks the names and descriptions that the keys offer to assistive technology. The tests walk
 * the key table, look up each key's entry in the name table by its number, and compare the entry
 * with the key's own byte.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/ThaiText.h"
#include "input/ThaiKeyNames.h"
#include "input/ThaiKeyTable.h"

namespace sarovin {
namespace {

// Position alone ties a name to its key: key 1 has entry 0 and key 79 has entry 78. Reordering the
// name table would give keys the wrong names.
const ThaiKeyName& EntryOf(const ThaiKey& key) { return ThaiKeyNames()[static_cast<std::size_t>(key.number - 1)]; }

// The consonants of the keyboard: ko kai to ho nokhuk, without ru and lu, which are vowels.
bool IsConsonant(const ThaiKey& key) {
  // Where char is signed, 0xA1 would be negative and fail the range check, hence the cast.
  const auto byte = static_cast<unsigned char>(key.byte);
  return byte >= 0xA1 && byte <= 0xCE && byte != 0xC4 && byte != 0xC6;
}

TEST(ThaiKeyNames, EveryKeyHasANameForItsOwnCharacter) {
  std::set<std::string> names;
  for (const ThaiKey& key : ThaiKeyTable()) {
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    const ThaiKeyName& entry = EntryOf(key);
    ASSERT_NE(entry.character, nullptr);
    ASSERT_NE(entry.name, nullptr);
    // Comparing in code page 874 makes sure that the entry is exactly one character, and the key's
    // own.
    EXPECT_EQ(ThaiFromUtf8(entry.character), ThaiText(1, key.byte));
    EXPECT_FALSE(std::string(entry.name).empty());
    EXPECT_TRUE(names.insert(entry.name).second) << "the name is also another key's";
  }
}

// "ก ไก่": the letter, a space, and the word that the letter starts or stands in.
TEST(ThaiKeyNames, ConsonantsAreNamedWithTheirAcrophonicWord) {
  for (const ThaiKey& key : ThaiKeyTable()) {
    if (!IsConsonant(key)) continue;
    SCOPED_TRACE(testing::Message() << "b" << key.number);
    const std::string name = EntryOf(key).name;
    const std::string letter = EntryOf(key).character;
    ASSERT_EQ(name.substr(0, letter.size() + 1), letter + " ");
    // Sizes count UTF-8 bytes, three for a Thai letter. The search therefore starts at byte 4,
    // past the letter and the space, and must find the letter again within the word: in "ก ไก่" it
    // is at byte 7.
    EXPECT_NE(name.find(letter, letter.size() + 1), std::string::npos);
  }
}

TEST(ThaiKeyNames, KeysSayTheNamesThaiTeachersUse) {
  // Key numbers do not follow the order in which the tone marks are taught: the first two are keys
  // 64 and 65, the last two 62 and 63.
  const std::pair<int, const char*> cases[] = {
      {1, "ก ไก่"},     {2, "ข ไข่"},   {41, "ฮ นกฮูก"},  {79, "ธ ธง"},       {44, "เว้นวรรค"},
      {51, "สระอา"},   {52, "สระอำ"},  {56, "ไม้หันอากาศ"}, {64, "ไม้เอก"},     {65, "ไม้โท"},
      {62, "ไม้ตรี"},   {63, "ไม้จัตวา"}, {66, "ทัณฑฆาต"},   {61, "ไม้ไต่คู้"},    {69, "เลขหนึ่ง"},
      {78, "เลขศูนย์"}, {55, "ไม้ยมก"},  {67, "สระอุ"}};
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(KeyAccessibleName(KeyByNumber(number)), QString::fromUtf8(name)) << "b" << number;
  }
}

TEST(ThaiKeyNames, TheDescriptionSaysTheKeyAppendsItsCharacterToTheSearchText) {
  EXPECT_EQ(KeyAccessibleDescription(KeyByNumber(64)), QString::fromUtf8("เพิ่ม ไม้เอก ต่อท้ายคำค้น"));
}

}  // namespace
}  // namespace sarovin
