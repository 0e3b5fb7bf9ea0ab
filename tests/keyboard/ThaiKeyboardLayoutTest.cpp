#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

#include "data/ThaiText.h"
#include "keyboard/ThaiKeyboardLayout.h"
#include "tests/support/LoggedLines.h"

namespace sarovin {
namespace {

// X keycodes (evdev code + 8) of a few keys, by their place on a US keyboard.
constexpr quint32 kGraveKey = 49;  // TLDE
constexpr quint32 kDKey = 40;      // AC03

struct KeyCase {
  quint32 keycode;
  const char* us_text;  // what a US layout types on this key at the level asked for
  bool shifted;
  const char* expected;  // code page 874 bytes: the key's character in xkeyboard-config's "th"
};

// Read off /usr/share/X11/xkb/symbols/th, variant "basic" (Kedmanee).
const KeyCase kKedmaneeKeys[] = {
    {40, "d", false, "\xA1"},   // AC03 Thai_kokai ก
    {40, "D", true, "\xAF"},    // AC03 Thai_topatak ฏ
    {41, "f", false, "\xB4"},   // AC04 Thai_dodek ด
    {41, "F", true, "\xE2"},    // AC04 Thai_sarao โ
    {43, "h", false, "\xE9"},   // AC06 Thai_maitho ้
    {43, "H", true, "\xE7"},    // AC06 Thai_maitaikhu ็
    {26, "e", false, "\xD3"},   // AD03 Thai_saraam ำ
    {26, "E", true, "\xAE"},    // AD03 Thai_dochada ฎ
    {24, "q", false, "\xE6"},   // AD01 Thai_maiyamok ๆ
    {24, "Q", true, "\xF0"},    // AD01 Thai_leksun ๐
    {10, "1", false, "\xE5"},   // AE01 Thai_lakkhangyao ๅ
    {10, "!", true, "+"},       // AE01 plus
    {11, "2", false, "/"},      // AE02 slash
    {11, "@", true, "\xF1"},    // AE02 Thai_leknung ๑
    {48, "'", false, "\xA7"},   // AC11 Thai_ngongu ง
    {48, "\"", true, "."},      // AC11 period
    {51, "\\", false, "\xA3"},  // BKSL Thai_khokhuat ฃ
    {51, "|", true, "\xA5"},    // BKSL Thai_khokhon ฅ
    {61, "/", false, "\xBD"},   // AB10 Thai_fofa ฝ
    {61, "?", true, "\xC6"},    // AB10 Thai_lu ฦ
};

Qt::KeyboardModifiers ShiftIf(bool shifted) { return shifted ? Qt::ShiftModifier : Qt::NoModifier; }

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

class ThaiKeyboardLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(layout_.IsAvailable()) << "xkeyboard-config's th layout did not compile";
    layout_.Activate();
  }

  // The Thai bytes the key types, or nothing when the key passes unchanged.
  std::optional<ThaiText> Typed(quint32 keycode, const char* text, Qt::KeyboardModifiers modifiers = {}) {
    const KeyTranslation translation = layout_.Translate(keycode, Text(text), modifiers);
    EXPECT_NE(translation.kind, KeyTranslation::Swallow);
    if (translation.kind != KeyTranslation::Replace) return std::nullopt;
    return ToThai(translation.text);
  }

  ThaiKeyboardLayout layout_;
};

TEST_F(ThaiKeyboardLayoutTest, ActivatedLayerIsActive) { EXPECT_TRUE(layout_.IsActive()); }

TEST_F(ThaiKeyboardLayoutTest, KeysTypeTheThaiCharacterOfTheSamePhysicalKey) {
  for (const KeyCase& key : kKedmaneeKeys) {
    SCOPED_TRACE(testing::Message() << "keycode " << key.keycode << " " << key.us_text);
    EXPECT_EQ(Typed(key.keycode, key.us_text, ShiftIf(key.shifted)), ThaiText(key.expected));
  }
}

TEST_F(ThaiKeyboardLayoutTest, WithoutAScanCodeTheKeyIsFoundFromItsUsText) {
  for (const KeyCase& key : kKedmaneeKeys) {
    SCOPED_TRACE(key.us_text);
    EXPECT_EQ(Typed(0, key.us_text, ShiftIf(key.shifted)), ThaiText(key.expected));
  }
}

TEST_F(ThaiKeyboardLayoutTest, WithoutAScanCodeTheLevelComesFromTheTextOrFromShift) {
  EXPECT_EQ(Typed(0, "D"), ThaiText("\xAF"));                      // caps lock: shifted text, no Shift
  EXPECT_EQ(Typed(0, "d", Qt::ShiftModifier), ThaiText("\xAF"));  // QTest sends Shift+D as "d"
}

TEST_F(ThaiKeyboardLayoutTest, TheScanCodeDecidesOverTheText) {
  // On a French keyboard the key at the US "q" place types "a".
  EXPECT_EQ(Typed(24, "a"), ThaiText("\xE6"));
}

TEST_F(ThaiKeyboardLayoutTest, SpaceStaysASpace) {
  EXPECT_EQ(Typed(65, " "), std::nullopt);
  EXPECT_EQ(Typed(0, " "), std::nullopt);
}

TEST_F(ThaiKeyboardLayoutTest, ThaiTextPassesUnchanged) {
  // A Thai system layout or an input method has already made the character.
  EXPECT_EQ(Typed(kDKey, "ก"), std::nullopt);
  EXPECT_EQ(Typed(0, "ก"), std::nullopt);
  EXPECT_EQ(Typed(0, "\u0E48"), std::nullopt);
}

TEST_F(ThaiKeyboardLayoutTest, ShortcutsAndKeypadKeysPassUnchanged) {
  EXPECT_EQ(Typed(kDKey, "\x04", Qt::ControlModifier), std::nullopt);  // Ctrl+D under X
  EXPECT_EQ(Typed(0, "d", Qt::ControlModifier), std::nullopt);        // Ctrl+D from QTest
  EXPECT_EQ(Typed(kDKey, "d", Qt::AltModifier), std::nullopt);
  EXPECT_EQ(Typed(0, "D", Qt::AltModifier | Qt::ShiftModifier), std::nullopt);
  EXPECT_EQ(Typed(87, "1", Qt::KeypadModifier), std::nullopt);        // KP1 with Num Lock
  EXPECT_EQ(Typed(0, "1", Qt::KeypadModifier), std::nullopt);
  EXPECT_EQ(Typed(kGraveKey, "`", Qt::ControlModifier), std::nullopt);
  EXPECT_TRUE(layout_.IsActive());
}

TEST_F(ThaiKeyboardLayoutTest, KeysWithoutACharacterPassUnchanged) {
  struct NoCharacterKey {
    quint32 keycode;
    const char* text;
  };
  const NoCharacterKey keys[] = {
      {9, "\x1B"}, {22, "\b"}, {23, "\t"}, {36, "\r"}, {119, "\x7F"}, {119, ""},
      {111, ""},   {67, ""},   {0, ""},    {0, "\b"},  {0, "\r"},     {0, "\x1B"},
  };
  for (const NoCharacterKey& key : keys) {
    SCOPED_TRACE(testing::Message() << "keycode " << key.keycode);
    EXPECT_EQ(Typed(key.keycode, key.text), std::nullopt);
  }
}

TEST_F(ThaiKeyboardLayoutTest, TheGraveKeyTurnsTheLayerOffAndOnAndTypesNothing) {
  struct SwitchKey {
    quint32 keycode;
    const char* text;
    Qt::KeyboardModifiers modifiers;
  };
  const SwitchKey switches[] = {
      {kGraveKey, "`", {}}, {kGraveKey, "~", Qt::ShiftModifier}, {0, "`", {}}, {0, "~", {}}};
  for (const SwitchKey& key : switches) {
    SCOPED_TRACE(key.text);
    EXPECT_EQ(layout_.Translate(key.keycode, Text(key.text), key.modifiers).kind, KeyTranslation::Swallow);
    EXPECT_FALSE(layout_.IsActive());
    EXPECT_EQ(Typed(kDKey, "d"), std::nullopt);
    EXPECT_EQ(Typed(0, "d"), std::nullopt);

    EXPECT_EQ(layout_.Translate(key.keycode, Text(key.text), key.modifiers).kind, KeyTranslation::Swallow);
    EXPECT_TRUE(layout_.IsActive());
    EXPECT_EQ(Typed(kDKey, "d"), ThaiText("\xA1"));
  }
}

TEST(ThaiKeyboardLayout, KeysPassUnchangedUntilTheLayerIsActivated) {
  ThaiKeyboardLayout layout;
  EXPECT_FALSE(layout.IsActive());
  EXPECT_EQ(layout.Translate(kDKey, "d", {}).kind, KeyTranslation::PassThrough);
  EXPECT_EQ(layout.Translate(0, "d", {}).kind, KeyTranslation::PassThrough);
  layout.Activate();
  EXPECT_TRUE(layout.IsActive());
  EXPECT_EQ(layout.Translate(kDKey, "d", {}).kind, KeyTranslation::Replace);
}

TEST_F(ThaiKeyboardLayoutTest, ActivatingAgainAfterTheGraveKeyTurnsTheLayerBackOn) {
  layout_.Translate(kGraveKey, "`", {});
  ASSERT_FALSE(layout_.IsActive());
  layout_.Activate();
  EXPECT_TRUE(layout_.IsActive());
  EXPECT_EQ(Typed(kDKey, "d"), ThaiText("\xA1"));
  layout_.Activate();  // focus entering again leaves it on
  EXPECT_EQ(Typed(kDKey, "d"), ThaiText("\xA1"));
}

// The keymap X loads for a layout: the rules with every key type and action.
class SystemKeymap {
 public:
  explicit SystemKeymap(const char* layout) {
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  ~SystemKeymap() {
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  SystemKeymap(const SystemKeymap&) = delete;
  SystemKeymap& operator=(const SystemKeymap&) = delete;

  bool Compiled() const { return keymap_ != nullptr; }
  // The character of the key at the level, or an empty text.
  QString At(xkb_keycode_t keycode, xkb_level_index_t level) const {
    const xkb_keysym_t* keysyms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, keycode, 0, level, &keysyms) != 1) return {};
    const char32_t character = xkb_keysym_to_utf32(keysyms[0]);
    return character == 0 ? QString() : QString::fromUcs4(&character, 1);
  }
  xkb_keycode_t MaxKeycode() const { return xkb_keymap_max_keycode(keymap_); }

 private:
  xkb_context* context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
  xkb_keymap* keymap_ = nullptr;
};

// Every key that types a character on a US layout types what the full Thai system keymap has on it.
TEST_F(ThaiKeyboardLayoutTest, EveryKeyTypesWhatTheSystemsThaiKeymapHasThere) {
  const SystemKeymap thai("th");
  const SystemKeymap us("us");
  ASSERT_TRUE(thai.Compiled() && us.Compiled());
  int replaced = 0;
  for (xkb_keycode_t keycode = 8; keycode <= us.MaxKeycode(); ++keycode) {
    if (keycode == kGraveKey) continue;  // the layer's switch
    for (const xkb_level_index_t level : {0U, 1U}) {
      const QString us_text = us.At(keycode, level);
      if (us_text.isEmpty() || !us_text.front().isPrint()) continue;
      SCOPED_TRACE(testing::Message() << "keycode " << keycode << " level " << level);
      const QString thai_text = thai.At(keycode, level);
      const KeyTranslation translation = layout_.Translate(keycode, us_text, ShiftIf(level == 1));
      if (thai_text.isEmpty() || thai_text == us_text) {
        EXPECT_EQ(translation.kind, KeyTranslation::PassThrough);
      } else {
        EXPECT_EQ(translation.kind, KeyTranslation::Replace);
        EXPECT_EQ(translation.text, thai_text);
        ++replaced;
      }
    }
  }
  EXPECT_EQ(replaced, 92) << "the 46 keys of the main block besides the grave key, at both levels";
}

// Points libxkbcommon at empty folders while alive, as on a system without xkeyboard-config.
class WithoutKeyboardData {
 public:
  WithoutKeyboardData() {
    for (const char* name : kNames) {
      if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name);
      qputenv(name, empty_.path().toLocal8Bit());
    }
  }
  ~WithoutKeyboardData() {
    for (const char* name : kNames) {
      const auto saved = saved_.find(name);
      if (saved == saved_.end()) {
        qunsetenv(name);
      } else {
        qputenv(name, saved->second);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"XKB_CONFIG_ROOT", "XKB_CONFIG_EXTRA_PATH", "XDG_CONFIG_HOME", "HOME"};
  QTemporaryDir empty_;
  std::map<std::string, QByteArray> saved_;
};

TEST(ThaiKeyboardLayout, WithoutKeyboardDataEveryKeyPassesUnchangedAndTheLogSaysWhy) {
  const WithoutKeyboardData without_data;
  const LoggedLines log("sarovin.keyboard");
  ThaiKeyboardLayout layout;
  EXPECT_FALSE(layout.IsAvailable());
  layout.Activate();
  EXPECT_FALSE(layout.IsActive());
  EXPECT_EQ(layout.Translate(kDKey, "d", {}).kind, KeyTranslation::PassThrough);
  EXPECT_EQ(layout.Translate(0, "d", {}).kind, KeyTranslation::PassThrough);
  EXPECT_EQ(layout.Translate(kGraveKey, "`", {}).kind, KeyTranslation::PassThrough);
  ASSERT_EQ(log.Lines().size(), 1) << log.Lines().join(u'\n').toStdString();
  EXPECT_TRUE(log.Lines().front().contains(QStringLiteral("Thai layout"))) << log.Lines().front().toStdString();
}

}  // namespace
}  // namespace sarovin
