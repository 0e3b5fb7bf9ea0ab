// Prints what a screen reader should find for the on-screen keys of the window that runs on the
// given headword index: each key's place, size, name and description, then, for the empty search
// text and for the given one (UTF-8), the list's header and which keys are enabled.
#include <cstdio>
#include <string>

#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"
#include "input/ThaiKeyNames.h"
#include "input/ThaiKeyTable.h"
#include "search/PrefixRefresh.h"

namespace {

using namespace sarovin;

void PrintState(const HeadwordTable& headwords, const std::string& utf8) {
  const PrefixRefresh refresh = RefreshListAndKeysFor(headwords, nullptr, ThaiFromUtf8(utf8));
  std::string flags;
  for (bool enabled : refresh.keys) flags += enabled ? '1' : '0';
  std::printf("state\t%s\t%s\t%s\n", utf8.c_str(), Utf8FromThai(refresh.list.header).c_str(), flags.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s INDEX-FILE SEARCH-TEXT\n", argv[0]);
    return 2;
  }
  HeadwordTable headwords;
  LoadHeadwordIndex(argv[1], headwords);
  for (const ThaiKey& key : ThaiKeyTable()) {
    std::printf("key\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", key.number, key.left, key.top, key.width, key.height,
                KeyAccessibleName(key).toStdString().c_str(), KeyAccessibleDescription(key).toStdString().c_str());
  }
  PrintState(headwords, "");
  PrintState(headwords, argv[2]);
  return 0;
}
