#pragma once
// What a screen reader reads of the result list: a table of one column under the header row. Its
// cells are made only as the reader asks for them and are dropped at every refill, so a list of two
// million rows keeps no more cells than the reader has visited since.

namespace sarovin {

// The list's rows as the accessible table numbers its children: the header cell comes first.
constexpr int AccessibleChildOfRow(int row) { return row + 1; }

// Makes every result list accessible as that table; the list calls it as it is made.
void UseResultListAccessibility();

}  // namespace sarovin
