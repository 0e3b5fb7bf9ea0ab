#include "keyboard/ThaiKeyboardLayout.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <string>

#include "keyboard/KeyboardLog.h"
#include "keyboard/XkbHandles.h"

namespace sarovin {
namespace {

constexpr xkb_level_index_t kPlainLevel = 0;
constexpr xkb_level_index_t kShiftedLevel = 1;

// The layout's symbols as X or Wayland load them (evdev key codes, the default variant, no options),
// without the rules and the full sets of key types and actions that a whole system keymap brings:
// those take ten times longer to compile and change no character of the keys read here.
XkbKeymap CompileLayout(const char* layout) {
  const XkbContext context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!context) return nullptr;
  const std::string keymap = std::string(R"(xkb_keymap {
    xkb_keycodes { include "evdev" };
    xkb_types { include "basic" };
    xkb_compat { include "basic" };
    xkb_symbols { include ")") + layout + R"(" };
  };)";
  return XkbKeymap(xkb_keymap_new_from_string(context.get(), keymap.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                           XKB_KEYMAP_COMPILE_NO_FLAGS));
}

// The character a key gives at a level of the first layout group, or 0 when it gives none.
char32_t CharacterAtLevel(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_level_index_t level) {
  const xkb_keysym_t* keysyms = nullptr;
  const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level, &keysyms);
  return count == 1 ? xkb_keysym_to_utf32(keysyms[0]) : 0;
}

template <typename Visit>
void ForEachKey(xkb_keymap* keymap, Visit visit) {
  for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap); keycode <= xkb_keymap_max_keycode(keymap);
       ++keycode) {
    visit(keycode);
  }
}

bool ContainsThai(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0E00 && c.unicode() <= 0x0E7F; });
}

// A key that types into the box, as opposed to a shortcut, an editing key or a keypad key (which
// keeps its digits, as on a Thai Windows layout).
bool TypesPrintableText(const QString& text, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier)) return false;
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

const ThaiKeyMap& ThaiKeyboardLayout::ThaiKeys() const {
  if (thai_keys_) return *thai_keys_;
  ThaiKeyMap& keys = thai_keys_.emplace();
  const XkbKeymap thai = CompileLayout("th");
  if (!thai) {
    qCInfo(lcKeyboard) << "xkeyboard-config's Thai layout cannot be compiled: every key reaches the search box as it is";
    return keys;
  }
  ForEachKey(thai.get(), [&](xkb_keycode_t keycode) {
    const std::array<char32_t, 2> characters{CharacterAtLevel(thai.get(), keycode, kPlainLevel),
                                             CharacterAtLevel(thai.get(), keycode, kShiftedLevel)};
    if (characters[0] != 0 || characters[1] != 0) keys.by_keycode.emplace(keycode, characters);
  });
  const xkb_keycode_t tilde_key = xkb_keymap_key_by_name(thai.get(), "TLDE");
  if (tilde_key != XKB_KEYCODE_INVALID) keys.switch_keycode = tilde_key;
  return keys;
}

const ThaiKeyboardLayout::UsPositions& ThaiKeyboardLayout::UsPositionByCharacter() const {
  if (us_positions_) return *us_positions_;
  UsPositions& positions = us_positions_.emplace();
  const XkbKeymap us = CompileLayout("us");
  if (!us) {
    qCInfo(lcKeyboard) << "xkeyboard-config's US layout cannot be compiled: a key that comes without a scan code"
                          " reaches the search box as it is";
    return positions;
  }
  // Keys are visited in code order, so a character on both the main block and the keypad is
  // found on the main block.
  ForEachKey(us.get(), [&](xkb_keycode_t keycode) {
    for (const xkb_level_index_t level : {kPlainLevel, kShiftedLevel}) {
      const char32_t character = CharacterAtLevel(us.get(), keycode, level);
      if (character != 0) positions.try_emplace(character, KeyPosition{keycode, level == kShiftedLevel});
    }
  });
  return positions;
}

KeyTranslation ThaiKeyboardLayout::Translate(quint32 native_scan_code, const QString& text,
                                             Qt::KeyboardModifiers modifiers) {
  if (!IsAvailable() || !TypesPrintableText(text, modifiers) || ContainsThai(text)) return {};
  const std::optional<KeyPosition> position = FindKeyPosition(native_scan_code, text, modifiers);
  if (!position) return {};
  if (position->keycode == ThaiKeys().switch_keycode) {
    TurnOn(!on_);
    return {KeyTranslation::Swallow, {}};
  }
  // On its Thai group the system keyboard types Thai itself, in the variant the user chose.
  if (!on_ || (system_group_ && system_group_->IsOnThai())) return {};
  const QString thai = ThaiCharacterAt(*position);
  if (thai.isEmpty() || thai == text) return {};
  return {KeyTranslation::Replace, thai};
}

void ThaiKeyboardLayout::TurnOn(bool on) {
  on_ = on;
  if (!system_group_) return;
  if (on) {
    system_group_->LockThai();
  } else {
    system_group_->LockOther();
  }
}

std::optional<ThaiKeyboardLayout::KeyPosition> ThaiKeyboardLayout::FindKeyPosition(
    quint32 native_scan_code, const QString& text, Qt::KeyboardModifiers modifiers) const {
  const bool shift_held = modifiers.testFlag(Qt::ShiftModifier);
  if (native_scan_code != 0) return KeyPosition{native_scan_code, shift_held};
  if (text.size() != 1) return std::nullopt;
  const UsPositions& us_positions = UsPositionByCharacter();
  const auto found = us_positions.find(text.front().unicode());
  if (found == us_positions.end()) return std::nullopt;
  // The text already tells the level ("D" is shifted); a test may also send "d" with Shift held.
  return KeyPosition{found->second.keycode, found->second.shifted || shift_held};
}

QString ThaiKeyboardLayout::ThaiCharacterAt(KeyPosition position) const {
  const auto found = ThaiKeys().by_keycode.find(position.keycode);
  if (found == ThaiKeys().by_keycode.end()) return {};
  const char32_t character = found->second[position.shifted ? 1 : 0];
  return character == 0 ? QString() : QString::fromUcs4(&character, 1);
}

}  // namespace sarovin
