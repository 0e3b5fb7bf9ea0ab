#!/usr/bin/env bash
# The Thai keyboard layer and the focus, bare and under a window manager. The layer is on once the
# window has focused the search box; the grave key turns it off, and it stays off while the focus
# only visits the about box (which shows centred on the screen with its frame, transient for the
# window) or the search box's context menu; a Tab round trip through the window's controls turns it
# on again.
# Usage: focus.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|WINDOW-MANAGER (a name of window-managers.txt)
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
on_desktop "$@"

start_program allindex.idx lexova.dtb
await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
window_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
await "the window to take the keyboard" window_focused
read -r x y _ height < <(client_geometry "$window")
menu=$((height - CLIENT_HEIGHT))

# Types the key D, which is "ก" on the Thai layout, and expects the search text.
expect_typed_d() {
  xdotool key d
  local text
  text=$(search_text)
  [[ $text == "$1" ]] || fail "$2: the search text is '$text', not '$1'"
}

expect_typed_d "ก" "start-up"
xdotool key BackSpace grave
expect_typed_d "d" "grave"

xdotool mousemove $((x + 30)) $((y + menu / 2)) click 1  # the menu's one item
await "the about box" has_window "$BOX_CAPTION"
box=$(find_window "$BOX_CAPTION")
expect_frame_centred "$box" "the about box"
[[ $(xprop -id "$box" WM_TRANSIENT_FOR) == *"window id # $(printf '0x%x' "$window")" ]] ||
  fail "the about box is not transient for the window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
xdotool key Escape
await "the about box to close" has_no_window "$BOX_CAPTION"
await "the window to take the keyboard back" window_focused
expect_typed_d "dd" "about box"

visible_windows() { xdotool search --onlyvisible --classname '^sarovin$' 2>/dev/null | wc -l; }
windows=$(visible_windows)
xdotool mousemove $((x + 300)) $((y + menu + 35)) click 3  # inside the search box
menu_open() { (($(visible_windows) > windows)); }
await "the context menu" menu_open
xdotool key Escape
menu_closed() { (($(visible_windows) == windows)); }
await "the context menu to close" menu_closed
expect_typed_d "ddd" "context menu"

xdotool key shift+Tab Tab
expect_typed_d "dddก" "Tab round trip"

close_and_expect_clean_exit "$window"
echo "focus test passed ($mode)"
