#pragma once
// The Thai group of the system keyboard, on an X display whose keymap has one (a Thai user's keymap
// usually holds the Thai layout as a second group, "us,th"). Locking that group is X's own way of
// switching the keyboard to Thai: every program, a screen reader included, then sees Thai keys.
// Wayland lets no program switch the keyboard; there, and on an X keymap without a Thai group, the
// search box's own layer types Thai instead.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <memory>
#include <optional>

struct xcb_connection_t;

namespace sarovin {

class SystemThaiGroup : public QAbstractNativeEventFilter {
 public:
  // The core keyboard of the display of Qt's own connection; nullptr without the XKB extension.
  // It follows the keyboard's state and keymap through Qt's events from then on.
  static std::unique_ptr<SystemThaiGroup> ForDisplay(xcb_connection_t* connection);
  ~SystemThaiGroup() override;

  // Locks the keymap's first group that types Thai letters, remembering the group it leaves;
  // nothing changes when the keymap has no such group.
  void LockThai();
  // Locks the group that the last LockThai left; the first group that is not Thai if it left none.
  void LockOther();
  // The keyboard types on the Thai group now.
  bool IsOnThai();

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  SystemThaiGroup(xcb_connection_t* connection, uint8_t first_xkb_event);
  std::optional<uint32_t> ThaiGroup();
  void Lock(uint32_t group);

  xcb_connection_t* connection_;
  uint8_t first_xkb_event_;
  uint32_t locked_group_ = 0;
  std::optional<uint32_t> other_group_;
  // The keymap's Thai group (or none) and its number of groups, read when first needed after the
  // keymap changed.
  std::optional<std::optional<uint32_t>> thai_group_;
  uint32_t group_count_ = 0;
};

}  // namespace sarovin
