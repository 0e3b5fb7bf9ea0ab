/*
 * Checks how a selection and the current search text together decide between doing nothing,
 * returning the focus and setting a new search text. One table holds the cases, and each case's
 * name identifies it in a failure.
 */
#include <gtest/gtest.h>

#include "input/SelectionPick.h"

namespace sarovin {
namespace {

// The expected text is empty for Nothing and ReturnFocus. With SetSearchText it is the trimmed
// selection, which can be empty as well.
struct PickCase {
  const char* name;
  std::string selected;
  std::string search_text;
  SelectionPick::Action action;
  std::string text;
};

TEST(PickSelection, DecidesWhatASelectionInTheEntryPanelDoes) {
  const std::string ko = "\xA1", kho = "\xA2";
  const std::string line_end = "\r\n";
  // The selection is compared with the search text before trimming: the search text plus a blank
  // still gives SetSearchText, not ReturnFocus. Likewise, only a selection that is empty from the
  // start gives Nothing.
  const std::vector<PickCase> cases = {
      {"a click that selects nothing", "", ko, SelectionPick::Nothing, ""},
      {"the search text itself", ko, ko, SelectionPick::ReturnFocus, ""},
      {"another word", kho, ko, SelectionPick::SetSearchText, kho},
      {"blanks and control bytes at both ends are trimmed", " \t" + kho + line_end, ko, SelectionPick::SetSearchText, kho},
      {"the search text with a blank after it trims to itself", ko + " ", ko, SelectionPick::SetSearchText, ko},
      {"only blanks trim to nothing", "  " + line_end, ko, SelectionPick::SetSearchText, ""},
      {"inner blanks and line ends stay", ko + line_end + " " + kho, "", SelectionPick::SetSearchText, ko + line_end + " " + kho},
      {"case counts", "Ab", "ab", SelectionPick::SetSearchText, "Ab"},
      {"bytes above 0x20 are never trimmed", "\x21\xA0" + ko + "\xFF", "", SelectionPick::SetSearchText, "\x21\xA0" + ko + "\xFF"},
      {"a selection longer than any headword is kept whole", std::string(300, '\xC1'), "", SelectionPick::SetSearchText,
       std::string(300, '\xC1')},
  };
  for (const PickCase& c : cases) {
    const SelectionPick pick = PickSelection(c.selected, c.search_text);
    EXPECT_EQ(pick.action, c.action) << c.name;
    EXPECT_EQ(pick.text, c.text) << c.name;
  }
}

}  // namespace
}  // namespace sarovin
