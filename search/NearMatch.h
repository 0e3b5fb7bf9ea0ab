#pragma once
// The near-match search: headwords within an edit distance of 3 of the search text, nearest first.
//
// The distance lets a leading part of the shorter text go free: it is the least number of
// single-byte insertions, deletions and substitutions that turn some final part of `a` (the
// shorter text) into the whole of `b`.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/HeadwordIndex.h"
#include "search/PrefixRefresh.h"
#include "search/SortedHeadwords.h"

namespace sarovin {

// The farthest distance the search lists.
inline constexpr uint8_t MaxNearDistance = 3;

// The distance of b from a, computed on the table whose row 0 is all zeros (any leading part of a
// is free) and whose column 0 holds the row number; rows are the positions of b, columns those of
// a. The caller passes the shorter text as a. Any lengths are accepted; a distance above 255 gives
// 255.
uint8_t NearMatchDistance(std::string_view a, std::string_view b);

// Entry k-1 belongs to slot k; one entry for every slot of the table.
using NearDistances = std::vector<uint8_t>;

// The distance of every slot's headword from the text, the shorter of the two being a and the text
// being a when both have the same length. Entries 0 to MaxNearDistance are exact; an entry above
// MaxNearDistance only says that the headword is not near (it may be below the true distance). An
// empty slot holds no headword and is near no text. Through the sorted view of the table where
// there is one (it must be the view of this table): headwords that share a beginning share its
// part of the computation, and a beginning that cannot lead to a near headword is passed over
// with all that share it.
void ComputeNearDistances(const HeadwordTable& headwords, const std::shared_ptr<const SortedHeadwords>& view,
                          std::string_view text, NearDistances& out);

// The slots at distance 0, then 1, 2 and 3, each group in slot order, under a header counting
// them; or the "nothing near" header over one empty row. Meant for a non-empty search text: for
// the empty text the window leaves its list as it is.
ListRows ListNearMatches(const NearDistances& distances);

}  // namespace sarovin
