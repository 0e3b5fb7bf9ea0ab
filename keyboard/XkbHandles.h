/*
 * Wraps xkb_context and xkb_keymap pointers in unique_ptrs whose deleters drop one reference, so a
 * handle must be given a reference it owns.
 */
#pragma once
// Owning handles of libxkbcommon's objects.

#include <xkbcommon/xkbcommon.h>

#include <memory>

namespace sarovin {

struct XkbContextUnref {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct XkbKeymapUnref {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using XkbContext = std::unique_ptr<xkb_context, XkbContextUnref>;
using XkbKeymap = std::unique_ptr<xkb_keymap, XkbKeymapUnref>;

}  // namespace sarovin
