#!/usr/bin/env bash
# The window on a desktop, bare and under a window manager. The start-up error box comes before the
# window, centred on the screen with its frame. The window's outer frame corner stands at 47,3 from
# its first frame on, with a 707 x 502 client area below the menu bar and the window class that
# desktop entries match. Under the window manager a drag cannot resize it; it can be maximised,
# with every control where it was and the window colour around them, and restored.
# Usage: window.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|openbox
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
on_desktop "$@"

start_program allindex.idx  # no database: the start-up reports it
await "the error box" has_window "$BOX_CAPTION"
has_no_window "$WINDOW_CAPTION" || fail "the window showed before the start-up error box"
expect_frame_centred "$(find_window "$BOX_CAPTION")" "the error box"
xdotool key Return

await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
read -r x y _ _ < <(frame_geometry "$window")
[[ "$x,$y" == "47,3" ]] || fail "the frame's outer corner is at $x,$y when the window first shows, not 47,3"
sleep 0.5
read -r x y _ _ < <(frame_geometry "$window")
[[ "$x,$y" == "47,3" ]] || fail "the frame's outer corner moved to $x,$y after the window showed"
class=$(xprop -id "$window" WM_CLASS)
[[ $class == *'"sarovin", "Sarovin Dictionary"' ]] || fail "window class: $class"
normal=$(client_geometry "$window")
read -r _ _ width height <<<"$normal"
menu=$((height - CLIENT_HEIGHT))
((width == CLIENT_WIDTH && menu >= 10 && menu <= 40)) || fail "client area ${width}x${height}: not 707 x 502 below a menu bar"

if [[ $mode == openbox ]]; then
  # A drag with the window manager's resize binding (Alt and the right button, near the bottom
  # right corner) changes nothing.
  xdotool mousemove 700 500 keydown alt mousedown 3 mousemove 750 550 sleep 0.2 mousemove 800 600 sleep 0.2 \
    mouseup 3 keyup alt
  sleep 0.3
  [[ $(client_geometry "$window") == "$normal" ]] || fail "a drag resized the window to $(client_geometry "$window")"

  actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions == *_NET_WM_ACTION_MAXIMIZE_HORZ* && $actions == *_NET_WM_ACTION_MAXIMIZE_VERT* ]] ||
    fail "the window manager offers no maximising: $actions"

  # The client area as drawn, the search box (with its blinking caret) blacked out.
  snapshot() {
    local x y
    read -r x y _ _ < <(client_geometry "$window")
    import -window root -crop "${CLIENT_WIDTH}x$((menu + CLIENT_HEIGHT))+$x+$y" +repage png:- |
      convert - -fill black -draw "rectangle 232,$((menu + 21)) 381,$((menu + 48))" "$work/$1.png"
  }
  pixel() { convert "$work/$1.png" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:; }
  xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
  snapshot normal
  window_colour=$(pixel normal $((CLIENT_WIDTH - 3)) $((menu + CLIENT_HEIGHT - 2)))

  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  maximised() { xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED_VERT.*MAXIMIZED_HORZ; }
  await "the window to be maximised" maximised
  sleep 0.3
  read -r _ _ width height < <(client_geometry "$window")
  ((width > CLIENT_WIDTH + 100 && height > menu + CLIENT_HEIGHT + 100)) || fail "maximised to ${width}x${height}"
  snapshot maximised
  read -r x y _ _ < <(client_geometry "$window")
  import -window root -crop "1x1+$((x + width - 2))+$((y + height - 2))" +repage "$work/corner.png"
  moved=$(compare -metric AE "$work/normal.png" "$work/maximised.png" null: 2>&1 || true)
  [[ $moved == 0 ]] || fail "maximising changed $moved pixels of the controls' area"
  [[ $(pixel corner 0 0) == "$window_colour" ]] || fail "the maximised window's corner is not the window colour"

  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  restored() { [[ $(client_geometry "$window") == "$normal" ]]; }
  await "the window to be restored to $normal" restored
  read -r x y _ _ < <(frame_geometry "$window")
  [[ "$x,$y" == "47,3" ]] || fail "restored with the frame's outer corner at $x,$y"
fi

close_and_expect_clean_exit "$window"
echo "window test passed ($mode)"
