#!/usr/bin/env bash
# The program under headless Wayland compositors, natively (Qt's wayland plugin, as on any Wayland
# session) and through XWayland (QT_QPA_PLATFORM=xcb), driven by keys and clicks that the
# compositor takes as a user's:
#  mutter  natively: a keyboard resize (Alt+F8 and arrows) leaves the window's size as it was;
#          maximising (Super+Up) fills the screen and restoring (Super+Down) brings the size back;
#          the application id. Through XWayland: a keyboard resize leaves each side of the X
#          window's client area its own (707 x 525) or filling the screen, never larger;
#          maximising fills the screen; the window class. mutter still runs
#          at the end (an X window's resize step once took it down).
#  kwin    natively: the size stays through a keyboard resize, maximise and restore (KWin's keys
#          and a pager's request) fill the screen and come back; the about box is transient for
#          the window and stays above it after a click on the window, takes the keyboard back and
#          closes with Enter.
#  sway    natively (it tiles): typing d i k in the search box gives "กรา" through the Thai layer,
#          the keys being the physical keys of a US keyboard; the window keeps its own size in its
#          tile; the application id.
# Usage: wayland.sh PROGRAM DATA-FOLDER WAYLAND-DESKTOP mutter|kwin|sway
set -euo pipefail
program=$1 data=$2 desktop=$3 mode=$4
source "$(dirname "$0")/test_folder.sh"
source "$(dirname "$0")/compositor.sh"
source "$(dirname "$0")/x_window.sh"
new_test_folder
readonly APP_ID=org.sarovin.Dictionary CLIENT_WIDTH=707 CLIENT_HEIGHT=525 BOX_TITLE="Sarovin Dictionary"

# Starts the program natively on a copy of the sample dictionary, the Wayland requests it makes
# written to its error output.
start_native_program() { start_program allindex.idx lexova.dtb -- -u QT_QPA_PLATFORM WAYLAND_DEBUG=client; }

stop_program() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

keys() { "$desktop" keys "$@" || fail "the compositor took no keys"; }

# Natively the compositor knows a window by the geometry its client gives it: the last that the
# program committed (Qt's own decorations included, where the compositor draws none).
committed_geometry() {
  grep -o 'xdg_surface@[0-9]*\.set_window_geometry([0-9, -]*)' "$work/stderr" | tail -n 1 |
    sed 's/.*(\(.*\))/\1/; s/,//g' | awk '{print $3, $4}'
}
native_app_id() { grep -o "xdg_toplevel@[0-9]*\.set_app_id(\"[^\"]*\")" "$work/stderr" | tail -n 1 | sed 's/.*("\(.*\)")/\1/'; }

committed_is() {
  local committed
  committed=$(committed_geometry)
  seen="the window's geometry is ${committed:-not committed}"
  [[ $committed == "$1" ]]
}
# The window's geometry, in `settled`, once it holds for a while after the first commit.
committed_settles() {
  settled=$(committed_geometry)
  seen="the window's geometry is ${settled:-not committed}"
  [[ -n $settled ]] && holds_for 300 committed_is "$settled"
}

mutter_test() {
  start_compositor mutter
  start_native_program
  await "the native window's geometry to settle" committed_settles
  [[ $(native_app_id) == "$APP_ID" ]] || fail "application id '$(native_app_id)'"
  local normal=$settled
  keys Alt_L+F8 Right Right Down Return
  hold_for 500 "a keyboard resize changed the window" committed_is "$normal"
  keys Super_L+Up
  await "the maximised window to fill the screen" committed_is "$OUTPUT_WIDTH $OUTPUT_HEIGHT"
  keys Super_L+Down
  await "the restored window to be $normal again" committed_is "$normal"
  stop_program

  # Through XWayland: the X window's size hints reach mutter, as the X11 window manager.
  start_program allindex.idx lexova.dtb -- QT_QPA_PLATFORM=xcb
  await "the X window" has_window "$WINDOW_CAPTION"
  local window
  window=$(find_window "$WINDOW_CAPTION")
  class=$(xprop -id "$window" WM_CLASS)
  [[ $class == *'"sarovin", "Sarovin Dictionary"' ]] || fail "window class: $class"
  x_size() { client_geometry "$window" | cut -d' ' -f3-; }
  x_size_is() { [[ $(x_size) == "$1" ]]; }
  # Each side of the client area is the window's own, or fills the screen with the frame; and
  # mutter still runs (an X window's resize step once took it down).
  x_size_is_fixed_or_filling() {
    compositor_runs || { seen="mutter ended"; return 1; }
    seen="the client area is $(x_size)"
    own_or_filling "$window" "$CLIENT_WIDTH" "$CLIENT_HEIGHT" "$OUTPUT_WIDTH" "$OUTPUT_HEIGHT"
  }
  await "the X window at its size" x_size_is "$CLIENT_WIDTH $CLIENT_HEIGHT"
  keys Alt_L+F8 Right
  hold_for 300 "a keyboard resize step" x_size_is_fixed_or_filling
  keys Right Down Right Return
  hold_for 500 "a keyboard resize" x_size_is_fixed_or_filling
  keys Super_L+Up
  await "the maximised X window to fill the screen" fills_screen "$window" "$OUTPUT_WIDTH" "$OUTPUT_HEIGHT"
  local maximised
  maximised=$(xprop -id "$window" _NET_WM_STATE)
  [[ $maximised == *MAXIMIZED_VERT* && $maximised == *MAXIMIZED_HORZ* ]] || fail "not maximised: $maximised"
  stop_program
  compositor_runs || fail "mutter ended"
}

# KWin's view of the windows: ID|APP-ID|TITLE|X Y WIDTH HEIGHT|STATES|PARENT, bottom to top.
kwin_windows() { "$desktop" windows; }
kwin_window() { kwin_windows | awk -F'|' -v title="$1" '$3 ~ title' | tail -n 1; }
field() { cut -d'|' -f"$2" <<<"$1"; }

kwin_test() {
  start_compositor kwin
  start_native_program
  local main="" normal
  has_main() { main=$(kwin_window 'beta 0[.]1$'); [[ -n $main ]]; }
  await "the native window" has_main
  [[ $(field "$main" 2) == "$APP_ID" ]] || fail "application id '$(field "$main" 2)'"
  local id
  id=$(field "$main" 1)
  main_geometry_is() {
    has_main || { seen="no window"; return 1; }
    seen="the window at $(field "$main" 4)"
    [[ $(field "$main" 4) == "$1" ]]
  }
  main_settles() {
    has_main && normal=$(field "$main" 4) && holds_for 300 main_geometry_is "$normal"
  }
  await "the window's place and size to settle" main_settles
  main_fills() { main_geometry_is "0 0 $OUTPUT_WIDTH $OUTPUT_HEIGHT"; }
  keys Alt_L+F8 Right Right Down Return
  hold_for 500 "a keyboard resize changed the window from $normal" main_geometry_is "$normal"
  "$desktop" maximise "$id" on
  await "the window maximised by a pager to fill the screen" main_fills
  "$desktop" maximise "$id" off
  await "the window restored by a pager to $normal" main_geometry_is "$normal"
  keys Super_L+Page_Up
  await "the window maximised by the keyboard to fill the screen" main_fills
  keys Super_L+Page_Up
  await "the window restored by the keyboard to $normal" main_geometry_is "$normal"

  # The menu's one item, at the left of the menu bar just below the title bar: the frame is the
  # client area with a border of equal width on three sides and the title bar above.
  local x y width height border top
  read -r x y width height <<<"$normal"
  border=$(((width - CLIENT_WIDTH) / 2))
  top=$((height - CLIENT_HEIGHT - border))
  "$desktop" click $((x + border + 30)) $((y + top + 10))
  local box=""
  has_box() { box=$(kwin_window "^$BOX_TITLE\$"); [[ -n $box ]]; }
  await "the about box" has_box
  [[ $(field "$box" 6) == "$id" ]] || fail "the about box has no parent window: $box"
  # A click on the window's list.
  "$desktop" click $((x + border + 100)) $((y + top + 150))
  hold_for 500 "the about box went away after a click on the window" has_box
  local order
  order=$(kwin_windows | cut -d'|' -f1 | tr '\n' ' ')
  [[ $order == *"$id "*"$(field "$box" 1) "* ]] || fail "a click on the window buried the about box: $(kwin_windows)"
  # The keyboard goes back to the box: Enter closes it.
  box_active() { has_box && [[ $(field "$box" 5) == *active* ]]; }
  await "the about box to take the keyboard back" box_active
  keys Return
  box_gone() { ! has_box; }
  await "the about box to close" box_gone
  stop_program
  compositor_runs || fail "KWin ended"
}

# sway's view of the program's window: app id, then its geometry (the window's own size).
sway_window() { sway_windows | awk '{print $1, $8, $9}'; }

sway_test() {
  require_tools wl-paste
  start_compositor sway
  start_native_program
  local window=""
  has_sway_window() { window=$(sway_window | grep "^$APP_ID "); [[ -n $window ]]; }
  await "the native window" has_sway_window
  # The window keeps its own size in its tile; Qt draws no decoration under sway.
  kept_size() { has_sway_window && [[ $window == "$APP_ID $CLIENT_WIDTH $CLIENT_HEIGHT" ]]; }
  await "the window at its own size in its tile" kept_size
  keys d i k
  local text=""
  search_text_is() {
    keys Control_L+a Control_L+c End
    text=$(timeout 5 wl-paste --no-newline 2>/dev/null || true)
    [[ $text == "$1" ]]
  }
  await "the search text กรา" search_text_is "กรา"
  kept_size || fail "the window took another size in its tile: $window"
  stop_program
  compositor_runs || fail "sway ended"
}

case $mode in
  mutter) mutter_test ;;
  kwin) kwin_test ;;
  sway) sway_test ;;
  *) fail "unknown mode $mode" ;;
esac
echo "Wayland test passed ($mode)"
