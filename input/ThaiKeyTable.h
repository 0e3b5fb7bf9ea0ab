#pragma once
// The 79 keys of the on-screen Thai keyboard: the code page 874 byte each one appends, its kind,
// its place and size in the window's client area, its parent and its tab order within that parent.

#include <array>
#include <cstddef>

namespace sarovin {

inline constexpr int ThaiKeyCount = 79;

enum class KeyKind { Push, Picture };

// Key b1 and the picture keys belong to the keyboard frame; the rest to the window itself.
enum class KeyParent { Window, Frame };

struct ThaiKey {
  int number;  // K of the key bK
  char byte;   // the byte a click appends
  KeyKind kind;
  int left, top, width, height;
  KeyParent parent;
  int tab_order;

  // A push key's caption: the byte it appends, but for the space key, which shows '_'.
  char FaceByte() const { return byte == ' ' ? '_' : byte; }
};

const std::array<ThaiKey, ThaiKeyCount>& ThaiKeyTable();

// The key bK, K from 1 to 79.
inline const ThaiKey& KeyByNumber(int number) { return ThaiKeyTable()[static_cast<std::size_t>(number - 1)]; }

// The number of the key that appends the byte, or 0 when no key appends it.
int KeyNumberForByte(unsigned char byte);

// The position of the keyboard frame in the window's client area.
inline constexpr int FrameLeft = 232;
inline constexpr int FrameTop = 56;

}  // namespace sarovin
