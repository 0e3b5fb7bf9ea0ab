#pragma once
// What a screen reader says for each on-screen key: the Thai name of its character, as Thai
// teachers say it (consonants with their acrophonic word, vowels and marks by their names, digits
// as numbers), and what pressing the key does.

#include <QString>
#include <array>

#include "input/ThaiKeyTable.h"

namespace sarovin {

// Both UTF-8.
struct ThaiKeyName {
  const char* character;  // the character the key appends
  const char* name;
};

// One entry per key, in the order of the key numbers.
const std::array<ThaiKeyName, ThaiKeyCount>& ThaiKeyNames();

QString KeyAccessibleName(const ThaiKey& key);

// That the key appends its character, by name, to the search text.
QString KeyAccessibleDescription(const ThaiKey& key);

}  // namespace sarovin
