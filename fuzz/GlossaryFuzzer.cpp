// Any bytes as the builder's glossary. The reader must give either entries or errors, never both;
// errors in line order within the file; entries of one word, UTF-8 without a TAB (whether it fits
// the index is decided after the reader), whose meaning is UTF-8 with no control character but a
// line break; and entries that read back the same when
// written out again as a glossary.

#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "tools/Glossary.h"
#include "tools/Utf8Text.h"

namespace sarovin::fuzz {
namespace {

int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
}

// The meaning as a glossary writes it: a line break as "\n", a backslash doubled.
std::string Escaped(std::string_view meaning) {
  std::string escaped;
  for (const char c : meaning) escaped += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

// After a comment line, so that a byte order mark that starts a headword is not taken for the file's.
std::string WrittenOut(const std::vector<tools::SourceEntry>& entries) {
  std::string glossary = "# written out\n";
  for (const tools::SourceEntry& entry : entries) glossary += entry.words.front() + "\t" + Escaped(entry.meaning) + "\n";
  return glossary;
}

bool SameEntries(const std::vector<tools::SourceEntry>& x, const std::vector<tools::SourceEntry>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& a, const auto& b) {
    return a.words == b.words && a.meaning == b.meaning;
  });
}

bool IsUtf8(std::string_view bytes) {
  bool valid = false;
  tools::Utf8Text(bytes, &valid);
  return valid;
}

bool IsMeaningText(std::string_view bytes) {
  const QString text = tools::Utf8Text(bytes);
  return IsUtf8(bytes) && std::none_of(text.begin(), text.end(), [&](QChar c) {
    const char16_t unit = c.unicode();
    return (unit < 0x20 && unit != u'\n') || (unit >= 0x7F && unit <= 0x9F);
  });
}

void CheckErrors(const tools::Glossary& glossary, std::string_view text) {
  int previous_line = 0;
  for (const tools::GlossaryError& error : glossary.errors) {
    Require(error.line > previous_line && error.line <= LineCount(text), "errors in line order, within the file");
    Require(!error.message.empty(), "every error says what is wrong");
    previous_line = error.line;
  }
}

void CheckEntries(const tools::Glossary& glossary) {
  for (const tools::SourceEntry& entry : glossary.entries) {
    Require(entry.words.size() == 1 && entry.words.front().find('\t') == std::string::npos, "one word without a TAB");
    Require(IsUtf8(entry.words.front()), "the headword is UTF-8");
    Require(IsMeaningText(entry.meaning), "the meaning is UTF-8 with no control character but a line break");
  }
  const tools::Glossary again = tools::ReadGlossary(WrittenOut(glossary.entries));
  Require(again.errors.empty() && SameEntries(again.entries, glossary.entries), "the entries read back the same");
}

}  // namespace
}  // namespace sarovin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sarovin::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const sarovin::tools::Glossary glossary = sarovin::tools::ReadGlossary(text);
  Require(glossary.entries.empty() || glossary.errors.empty(), "entries or errors, never both");
  CheckErrors(glossary, text);
  CheckEntries(glossary);
  return 0;
}
