#include "tools/test-glossary/WordLists.h"

#include <datrie/trie.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "data/HeadwordIndex.h"

namespace sarovin::test_glossary {
namespace {

struct WordList {
  const char* path;     // below the system root
  const char* package;  // the Debian package that ships it
};

constexpr WordList kHunspellThai{"usr/share/hunspell/th_TH.dic", "hunspell-th"};
constexpr WordList kLibthaiDictionary{"usr/share/libthai/thbrk.tri", "libthai-data"};
constexpr WordList kEnglishWords{"usr/share/dict/american-english", "wamerican"};

QString PathOf(const QString& system_root, const WordList& list) {
  return QDir(system_root).filePath(QString::fromLatin1(list.path));
}

[[noreturn]] void FailOn(const QString& path, const WordList& list, const std::string& problem) {
  throw std::runtime_error(path.toStdString() + ": " + problem + " (install Debian's package " + list.package + ")");
}

QByteArray ReadWholeFile(const QString& path, const WordList& list) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) FailOn(path, list, "cannot read the word list: " + file.errorString().toStdString());
  return file.readAll();
}

// A word becomes a headword as it stands, so it must be one: nothing the index or a glossary line
// cannot hold.
bool IsHeadword(const QString& word) {
  if (word.isEmpty() || FirstCharOutsideThaiCodePage(word)) return false;
  const bool printable = std::all_of(word.begin(), word.end(), [](QChar character) {
    return character.isPrint() && !character.isSpace();
  });
  // one byte of code page 874 per character; a '#' would start a comment line
  return printable && word.size() <= MaxHeadwordLength && !word.startsWith(u'#');
}

void AddThaiWord(const QString& word, std::vector<ThaiText>& words) {
  if (IsHeadword(word)) words.push_back(ToThai(word));
}

// Hunspell's list: the number of entries on the first line, then one word a line, with its affix
// flags after a '/'. th_TH.aff declares the list UTF-8.
void ReadHunspellWords(const QString& path, const WordList& list, std::vector<ThaiText>& words) {
  const QList<QByteArray> lines = ReadWholeFile(path, list).split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype flags = line.indexOf('/');
    AddThaiWord(QString::fromUtf8(flags < 0 ? line : line.first(flags)).trimmed(), words);
  }
}

// libthai's dictionary is a libdatrie trie whose keys are Unicode code points.
void ReadLibthaiWords(const QString& path, const WordList& list, std::vector<ThaiText>& words) {
  if (!QFile::exists(path)) FailOn(path, list, "the word list is missing");
  const std::unique_ptr<Trie, decltype(&trie_free)> trie(trie_new_from_file(QFile::encodeName(path).constData()), &trie_free);
  if (!trie) FailOn(path, list, "cannot read the word list as a libdatrie trie");
  const TrieEnumFunc add = [](const AlphaChar* key, TrieData, void* user) -> Bool {
    size_t length = 0;
    while (key[length] != 0) ++length;
    AddThaiWord(QString::fromUcs4(reinterpret_cast<const char32_t*>(key), static_cast<qsizetype>(length)),
                *static_cast<std::vector<ThaiText>*>(user));
    return TRUE;
  };
  trie_enumerate(trie.get(), add, &words);
}

// Only plain lower-case words: the list's names and possessives ("Aaron", "abbot's") read oddly in a gloss.
std::vector<std::string> ReadEnglishWords(const QString& system_root) {
  const QString path = PathOf(system_root, kEnglishWords);
  std::vector<std::string> words;
  for (const QByteArray& line : ReadWholeFile(path, kEnglishWords).split('\n')) {
    const bool plain = !line.isEmpty() && line.size() <= 16 &&
                       std::all_of(line.begin(), line.end(), [](char letter) { return letter >= 'a' && letter <= 'z'; });
    if (plain) words.emplace_back(line.constData(), static_cast<size_t>(line.size()));
  }
  if (words.empty()) FailOn(path, kEnglishWords, "the word list has no lower-case words");
  return words;
}

// A list that gives no word is not the list this reader knows: say so rather than make do without it.
std::vector<ThaiText> ReadThaiWords(const QString& system_root, const WordList& list,
                                    void (*read)(const QString& path, const WordList& list, std::vector<ThaiText>& words)) {
  const QString path = PathOf(system_root, list);
  std::vector<ThaiText> words;
  read(path, list, words);
  if (words.empty()) FailOn(path, list, "the word list gives no Thai word");
  return words;
}

template <typename Words>
void SortDistinct(Words& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

}  // namespace

WordLists ReadWordLists(const QString& system_root) {
  WordLists lists;
  lists.thai = ReadThaiWords(system_root, kHunspellThai, &ReadHunspellWords);
  const std::vector<ThaiText> libthai_words = ReadThaiWords(system_root, kLibthaiDictionary, &ReadLibthaiWords);
  lists.thai.insert(lists.thai.end(), libthai_words.begin(), libthai_words.end());
  SortDistinct(lists.thai);
  lists.english = ReadEnglishWords(system_root);
  SortDistinct(lists.english);
  return lists;
}

}  // namespace sarovin::test_glossary
