#pragma once
// Thai typing in the search box on any system keyboard layout. Linux offers no call that switches
// one application's input language, so the search box runs its keys through this layer: while it
// is on, a key gives the character that the system's own Thai layout (xkeyboard-config "th") has on
// the same physical key. Where the system keyboard has a Thai group (on X11), turning the layer on
// also switches the keyboard to that group, as a Thai desktop's language switch does, so that every
// program, a screen reader among them, sees the Thai keys, and the layer leaves them as they come;
// turning it off switches back. The grave accent key turns the layer off and on again, as the
// language switch does on Thai Windows desktops.

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "keyboard/SystemThaiGroup.h"

namespace sarovin {

struct KeyTranslation {
  enum Kind {
    PassThrough,  // let the key reach the box unchanged
    Replace,      // insert `text` instead of the key's own character
    Swallow,      // the key was the layer's own switch: nothing reaches the box
  };
  Kind kind = PassThrough;
  QString text;
};

// The keys of the system's Thai layout. Outside the layer's class: a type with default member
// initialisers cannot be default-constructed inside its enclosing class's own definition, which
// std::optional asks for.
struct ThaiKeyMap {
  // The character of each key at the plain and the shifted level; 0 where there is none.
  std::unordered_map<quint32, std::array<char32_t, 2>> by_keycode;
  quint32 switch_keycode = 0;
};

class ThaiKeyboardLayout {
 public:
  // The system's Thai layout is compiled when first needed (for the first key, a fraction of a
  // millisecond), the US layout only for a key that comes without a scan code. When the Thai layout
  // cannot be compiled the layer stays unavailable and lets every key through.
  ThaiKeyboardLayout() = default;

  bool IsAvailable() const { return !ThaiKeys().by_keycode.empty(); }

  // The system keyboard's Thai group, where it has one; from then on the layer switches it.
  void UseSystemGroup(std::unique_ptr<SystemThaiGroup> group) { system_group_ = std::move(group); }

  // Turns the layer on; called each time the search box gains the focus.
  void Activate() { TurnOn(true); }
  bool IsActive() const { return on_ && IsAvailable(); }

  // native_scan_code: the key event's X keycode (evdev code + 8), or 0 where the platform gives
  // none; then the key is found from its text as the US layout would have produced it.
  KeyTranslation Translate(quint32 native_scan_code, const QString& text, Qt::KeyboardModifiers modifiers);

 private:
  struct KeyPosition {
    quint32 keycode = 0;
    bool shifted = false;
  };

  // Where the US layout has each character it produces.
  using UsPositions = std::unordered_map<char32_t, KeyPosition>;

  const ThaiKeyMap& ThaiKeys() const;
  const UsPositions& UsPositionByCharacter() const;
  std::optional<KeyPosition> FindKeyPosition(quint32 native_scan_code, const QString& text,
                                             Qt::KeyboardModifiers modifiers) const;
  QString ThaiCharacterAt(KeyPosition position) const;
  void TurnOn(bool on);

  // Filled on first use.
  mutable std::optional<ThaiKeyMap> thai_keys_;
  mutable std::optional<UsPositions> us_positions_;
  bool on_ = false;
  std::unique_ptr<SystemThaiGroup> system_group_;
};

}  // namespace sarovin
