#pragma once
// The prefix refresh: which headwords begin with the search text, and which on-screen keys can
// extend the text so that it still begins a headword. Plain values only; the window copies them
// into the result list and the keys.

#include <array>
#include <memory>
#include <string_view>

#include "data/HeadwordIndex.h"
#include "data/ThaiText.h"
#include "input/ThaiKeyTable.h"
#include "search/RowSlots.h"
#include "search/SortedHeadwords.h"

namespace sarovin {

// What the result list shows: its header (row 0) and its data rows.
struct ListRows {
  ThaiText header;
  RowSlots rows;
};

// The rows under a header that counts them: found_before, the count in ASCII digits, then " คำ";
// or, when there are none, the not-found header over one empty row.
ListRows CountedList(RowSlots rows, const ThaiText& found_before, const ThaiText& not_found);

// Entry K-1 belongs to the on-screen key bK; true means the key is enabled.
using NextKeyFlags = std::array<bool, ThaiKeyCount>;

struct PrefixRefresh {
  ListRows list;
  NextKeyFlags keys;
};

// The list and the keys for the search text, of any length:
// - empty text: every slot, empty ones included, and the start keys;
// - otherwise the slots that begin with the text (raw bytes) in slot order, and the keys of the
//   bytes that follow the text in them; when none does, the "not found" header over one empty row
//   and no key.
// Found through the sorted view of the table where there is one (it must be the view of this
// table), else by a scan of every slot.
PrefixRefresh RefreshListAndKeysFor(const HeadwordTable& headwords, const std::shared_ptr<const SortedHeadwords>& view,
                                    std::string_view text);

// The fixed 40 keys enabled for the empty text: the initial consonants and the leading vowels.
const NextKeyFlags& StartKeys();

}  // namespace sarovin
