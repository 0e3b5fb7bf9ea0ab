#pragma once
// The in-memory headword table: one slot for every line of the index file, never fewer than the
// 4359 slots of the classic table, each of at most 40 bytes; filled once from the index file.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/LargePages.h"
#include "data/ThaiText.h"

namespace sarovin {

class DictionaryFolder;

// The headword index, in the dictionary's folder.
inline constexpr const char* HeadwordIndexFileName = "allindex.idx";

// The table has at least this many slots: an index of fewer lines leaves the rest empty, and the
// empty text lists them all.
inline constexpr int HeadwordSlotCount = 4359;
inline constexpr int MaxHeadwordLength = 40;
// The most lines the table holds. Beyond any real dictionary (the largest have a few hundred
// thousand headwords), it keeps a file of nothing but line ends from taking all memory.
inline constexpr int HeadwordSlotLimit = 10'000'000;

class HeadwordTable {
 public:
  // Slot k, numbered 1 to SlotCount(); empty for a slot no line filled.
  std::string_view Slot(int k) const {
    const auto index = static_cast<size_t>(k - 1);
    if (index >= ends_.size()) return {};
    const uint32_t begin = index == 0 ? 0 : ends_[index - 1];
    return {bytes_.data() + begin, ends_[index] - begin};
  }

  // The number of slots: the lines filled, or HeadwordSlotCount when they are fewer.
  int SlotCount() const { return std::max(FilledCount(), HeadwordSlotCount); }
  // The slots that lines filled: 1 to FilledCount().
  int FilledCount() const { return static_cast<int>(ends_.size()); }

  // Fills the next slot with at most MaxHeadwordLength bytes of the text. Returns false, and
  // fills nothing, when the table already holds HeadwordSlotLimit slots.
  bool AppendSlot(std::string_view text);
  // Makes room for slots of about these many bytes in all, so that filling them copies nothing.
  void Reserve(size_t bytes, size_t slot_count);

 private:
  LargeVector<char> bytes_;     // the slots' texts one after another
  LargeVector<uint32_t> ends_;  // where slot k's text ends in bytes_, at index k-1
};

struct IndexLoad {
  // The file had more lines than the table can hold; the first HeadwordSlotLimit were read.
  bool lines_left_out = false;
};

// Reads the index file at path into the table, which must be empty: line k into slot k, CR LF or
// a lone CR ending a line, a LF being an ordinary byte, 0x1A or the end of the file ending the
// data, long lines cut at 40 bytes. On failure throws a Failure carrying the message for the
// system error, or naming the file when it is a named pipe, a socket or a device; the slots read
// before the failure keep their text.
IndexLoad LoadHeadwordIndex(const std::string& path, HeadwordTable& headwords);
// The same for the index of the folder; a failure's message names a folder the user named.
IndexLoad LoadHeadwordIndex(const DictionaryFolder& folder, HeadwordTable& headwords);

// The message of an index file failure with the given errno value.
ThaiText IndexFailureMessage(int error_number);

// What the error box says when the index had more lines than the table holds.
ThaiText LinesLeftOutMessage();

}  // namespace sarovin
