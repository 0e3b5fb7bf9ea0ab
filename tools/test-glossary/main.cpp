// make-test-glossary COUNT OUTPUT.tsv [--seed N] [--byte-order]: a glossary of COUNT real Thai words
// and their compounds, for lexova-build, to test and measure the program on dictionaries of any size.

#include <QString>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/test-glossary/TestGlossary.h"

namespace {

// Turns a checked command line into a tab-separated glossary. The arguments are parsed in full
// before a word list is read or the output opened, so a bad command line costs nothing but the
// usage text. The run then asks for the headwords in the chosen order and, for each one, makes a
// meaning and writes the line. The same seed goes to both generators, and the commit comes last,
// after the loop has written every headword.
constexpr const char* kUsage =
    "usage: make-test-glossary COUNT OUTPUT.tsv [--seed N] [--byte-order]\n"
    "Writes a glossary of COUNT distinct headwords (real Thai words, then their compounds) with\n"
    "made-up meanings, in Thai dictionary order (or code page 874 byte order), the same for the same\n"
    "COUNT and seed (0 unless given).\n";

struct Options {
  size_t count = 0;
  QString output;
  uint64_t seed = 0;
  sarovin::test_glossary::HeadwordOrder order = sarovin::test_glossary::HeadwordOrder::Thai;
};

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: "12x" parses as 12 but stops before the x, so it is
  // refused. Empty text, a leading space or plus sign, and a value too large for Number are
  // refused too.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> places;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // With no value after it, a final --seed fails this test and falls to the unknown-option
    // branch below, which refuses it.
    if (argument == "--seed" && i + 1 < argc) {
      const auto seed = ParseNumber<uint64_t>(argv[++i]);
      if (!seed) return std::nullopt;
      options.seed = *seed;
    } else if (argument == "--byte-order") {
      options.order = sarovin::test_glossary::HeadwordOrder::Bytes;
    } else if (argument.starts_with("--")) {
      return std::nullopt;
    } else {
      places.push_back(argument);
    }
  }
  if (places.size() != 2) return std::nullopt;
  const auto count = ParseNumber<size_t>(places[0]);
  // A count such as -5 has one dash, so it lands in places and is refused here, since an unsigned
  // parse takes no minus sign.
  if (!count || *count == 0) return std::nullopt;
  options.count = *count;
  options.output = QString::fromLocal8Bit(places[1].data(), static_cast<qsizetype>(places[1].size()));
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    // Status 2 means a bad command line; 1 means the run itself failed.
    return 2;
  }
  try {
    // Each meaning made as its line is written: two million of them would take half a gigabyte.
    namespace glossary = sarovin::test_glossary;
    const glossary::WordLists& words = glossary::SystemWordLists();
    glossary::GlossaryTsvWriter writer(options->output);
    for (const sarovin::ThaiText& headword : glossary::GenerateHeadwords(words, options->count, options->seed, options->order)) {
      writer.Write(headword, sarovin::Utf8FromThai(glossary::GenerateMeaning(words, headword, options->seed)));
    }
    // An exception in the loop skips this call.
    writer.Commit();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "make-test-glossary: %s\n", failure.what());
    return 1;
  }
  return 0;
}
