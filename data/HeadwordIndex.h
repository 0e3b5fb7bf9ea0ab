#pragma once
// The in-memory headword table: 4359 slots of at most 40 bytes, filled once from the index file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/ThaiText.h"

namespace sarovin {

// The headword index, in the working directory.
inline constexpr const char* HeadwordIndexFileName = "allindex.idx";

inline constexpr int HeadwordSlotCount = 4359;
inline constexpr int MaxHeadwordLength = 40;

class HeadwordTable {
 public:
  // Slot k, numbered 1 to HeadwordSlotCount; empty for a slot no line filled.
  std::string_view Slot(int k) const {
    const Room& room = rooms_[static_cast<size_t>(k - 1)];
    return {room.bytes.data(), room.length};
  }

  // Stores at most MaxHeadwordLength bytes of the text into slot k.
  void SetSlot(int k, std::string_view text);

 private:
  struct Room {
    uint8_t length = 0;
    std::array<char, MaxHeadwordLength> bytes{};
  };
  std::array<Room, HeadwordSlotCount> rooms_{};
};

// Reads the index file at path into the table: line k into slot k, CR LF or a lone CR ending a
// line, a LF being an ordinary byte, 0x1A or the end of the file ending the data, long lines cut
// at 40 bytes, lines past the last slot ignored. On failure throws a Failure carrying the message
// for the system error, or naming the file when it is a named pipe, a socket or a device; the slots
// read before the failure keep their text.
void LoadHeadwordIndex(const std::string& path, HeadwordTable& headwords);

// The message of an index file failure with the given errno value.
ThaiText IndexFailureMessage(int error_number);

}  // namespace sarovin
