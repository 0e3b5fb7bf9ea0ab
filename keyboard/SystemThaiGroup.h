#pragma once
// The Thai group of the system keyboard, where the platform has one that a program may lock (an
// X display whose keymap holds the Thai layout as a further group, "us,th", as a Thai user's
// usually does). Locking it is the platform's own way of switching the keyboard to Thai: every
// program, a screen reader included, then sees Thai keys. The platform's side (app/platform)
// keeps the group to the window: what the window locks is given back when the window is left or
// the program ends. Wayland lets no program switch the keyboard; there, and on a keymap without a
// Thai group, the search box's own layer types Thai instead.

namespace sarovin {

class SystemThaiGroup {
 public:
  virtual ~SystemThaiGroup() = default;

  // Locks the keymap's first group that types Thai letters; nothing changes when it has none.
  virtual void LockThai() = 0;
  // Locks the group the keyboard had outside the window, or the keymap's first group that is not
  // Thai when the window has changed nothing yet.
  virtual void LockOther() = 0;
  // The keyboard types on the Thai group now.
  virtual bool IsOnThai() = 0;
};

}  // namespace sarovin
