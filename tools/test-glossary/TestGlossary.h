#pragma once
// Test glossaries of any size, made of real Thai words: for the tests and the benchmarks, which need
// dictionaries far larger than the bundled sample without keeping them in the repository.

#include <QSaveFile>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/Glossary.h"
#include "tools/test-glossary/WordLists.h"

namespace sarovin::test_glossary {

enum class HeadwordOrder {
  Thai,   // Thai dictionary order (ICU's Thai collation), as a real dictionary is
  Bytes,  // ascending code page 874 bytes
};

// The system's word lists (ReadWordLists), read once per process. Throws as ReadWordLists does.
const WordLists& SystemWordLists();

// `count` distinct headwords in the order asked, each with its meaning, the same for the same
// words, count, seed and order. The headwords are the real words first (a choice made by the seed
// when fewer are needed), then compounds of two or three real words written together as Thai
// writes them, each at most 40 bytes. A meaning is 30 to 300 characters that code page 874 holds (a
// line break, CR LF, counts two): a part of speech and an English gloss, sometimes a second sense on
// a line of its own, sometimes a Thai example; it depends on the headword and the seed alone. In the
// entries it is UTF-8, as the dictionary files take it.
// The entries are ready for tools::WriteDictionaryFiles. Throws std::runtime_error when Qt has no
// Thai collation (Qt built without ICU) or the words cannot make `count` distinct headwords.
std::vector<tools::GlossaryEntry> GenerateGlossary(const WordLists& words, size_t count, uint64_t seed,
                                                   HeadwordOrder order = HeadwordOrder::Thai);
// The same from SystemWordLists().
std::vector<tools::GlossaryEntry> GenerateGlossary(size_t count, uint64_t seed,
                                                   HeadwordOrder order = HeadwordOrder::Thai);

// GenerateGlossary in two steps, for a caller that need not hold every meaning at once: the
// headwords in their order, and the meaning of each (in code page 874).
std::vector<ThaiText> GenerateHeadwords(const WordLists& words, size_t count, uint64_t seed, HeadwordOrder order);
ThaiText GenerateMeaning(const WordLists& words, const ThaiText& headword, uint64_t seed);

// Writes a glossary lexova-build reads (UTF-8, headword TAB meaning, "\n" for a line break, "\\"
// for a backslash) entry by entry; the file is replaced only by Commit, once it is complete.
// Every call throws std::runtime_error, naming the file, when writing fails.
class GlossaryTsvWriter {
 public:
  explicit GlossaryTsvWriter(const QString& path);
  void Write(const ThaiText& headword, std::string_view meaning);  // meaning UTF-8, CR LF line breaks
  void Commit();

 private:
  [[noreturn]] void Fail() const;

  QSaveFile file_;
  std::string line_;
};

// All the entries through one GlossaryTsvWriter.
void WriteGlossaryTsv(const std::vector<tools::GlossaryEntry>& entries, const QString& path);

}  // namespace sarovin::test_glossary
