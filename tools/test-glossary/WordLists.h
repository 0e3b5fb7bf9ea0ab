#pragma once
// The real words test glossaries are made of, read from the word lists Debian ships.

#include <QString>
#include <string>
#include <vector>

#include "data/ThaiText.h"

namespace sarovin::test_glossary {

struct WordLists {
  // Distinct Thai words in byte order, code page 874, each a valid headword on its own: 1 to 40
  // bytes, no space or control character. From hunspell-th's th_TH.dic and libthai's word-break
  // dictionary (libthai-data's thbrk.tri).
  std::vector<ThaiText> thai;
  // Distinct lower-case ASCII words in byte order, for the English glosses: wamerican's word list.
  std::vector<std::string> english;
};

// Reads the lists under the system root ("/" but in a test). Throws std::runtime_error naming the
// Debian package to install when a list is missing, and when a list gives no words.
WordLists ReadWordLists(const QString& system_root = QStringLiteral("/"));

}  // namespace sarovin::test_glossary
