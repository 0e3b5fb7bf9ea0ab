// Any bytes as the builder's glossary. The reader must give either entries or errors, never both;
// errors in line order within the file; entries whose headwords fit a line of the index and whose
// text is code page 874; and entries that read back the same when written out again as a glossary.

#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "tools/Glossary.h"

namespace sarovin::fuzz {
namespace {

int LineCount(std::string_view text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.ends_with('\n') ? 0 : 1);
}

// The meaning as a glossary writes it: CR LF as "\n", a backslash doubled.
std::string Escaped(std::string_view meaning_utf8) {
  std::string escaped;
  for (size_t i = 0; i < meaning_utf8.size(); ++i) {
    if (meaning_utf8.substr(i).starts_with("\r\n")) {
      escaped += "\\n";
      ++i;
    } else {
      escaped += meaning_utf8[i] == '\\' ? std::string("\\\\") : std::string(1, meaning_utf8[i]);
    }
  }
  return escaped;
}

std::string WrittenOut(const std::vector<tools::GlossaryEntry>& entries) {
  std::string glossary;
  for (const tools::GlossaryEntry& entry : entries) {
    glossary += Utf8FromThai(entry.headword) + "\t" + Escaped(Utf8FromThai(entry.meaning)) + "\n";
  }
  return glossary;
}

bool SameEntries(const std::vector<tools::GlossaryEntry>& x, const std::vector<tools::GlossaryEntry>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& a, const auto& b) {
    return a.headword == b.headword && a.meaning == b.meaning;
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
  for (const tools::GlossaryEntry& entry : glossary.entries) {
    Require(!entry.headword.empty() && entry.headword.size() <= static_cast<size_t>(MaxHeadwordLength),
            "a headword fits its slot");
    Require(ToThai(ToUnicode(entry.headword)) == entry.headword && ToThai(ToUnicode(entry.meaning)) == entry.meaning,
            "the text is code page 874");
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
