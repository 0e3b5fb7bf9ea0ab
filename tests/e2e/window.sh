#!/usr/bin/env bash
# The window on a desktop, bare and under each window manager. The start-up error box comes before
# the window, centred on the screen with its frame. The window's outer frame corner stands at 47,3
# from its first frame on, with a 707 x 502 client area below the menu bar and the window class that
# desktop entries match. Under a window manager: the size hints allow nothing past the work area; a
# drag or a keyboard resize leaves each side of the window its own or filling the work area, never
# larger than the screen; it can be maximised and restored from the keyboard, from the title bar and by a
# pager's request, filling the work area with every control where it was and the window colour
# around them, and coming back to its place and size.
# Usage: window.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|openbox|xfwm4|metacity|mutter|kwin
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

if [[ $mode != bare ]]; then
  hints=$(xprop -id "$window" WM_NORMAL_HINTS)
  maximum=$(sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\)/\1 \2/p' <<<"$hints")
  [[ -n $maximum ]] || fail "size hints without a maximum let a window manager take the window past the screen: $hints"
  read -r max_width max_height <<<"$maximum"
  ((max_width <= SCREEN_WIDTH && max_height <= SCREEN_HEIGHT)) || fail "size hints let the window grow to $maximum: $hints"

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

  maximised() {
    local state
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
  }
  # The controls where they were and the window colour in the far corner, once the window is
  # drawn at its new size (a compositing window manager shows it a little later).
  drawn_maximised() {
    snapshot maximised
    local x y width height
    read -r x y width height < <(client_geometry "$window")
    import -window root -crop "1x1+$((x + width - 2))+$((y + height - 2))" +repage "$work/corner.png"
    moved=$(compare -metric AE "$work/normal.png" "$work/maximised.png" null: 2>&1 || true)
    [[ $moved == 0 && $(pixel corner 0 0) == "$window_colour" ]]
  }
  expect_maximised() {
    await "the window to be maximised ($1)" maximised
    # The work area is the whole screen here.
    await "the maximised window to fill the screen ($1)" fills_screen "$window" "$SCREEN_WIDTH" "$SCREEN_HEIGHT"
    local deadline=$((SECONDS + 5)) moved
    until drawn_maximised; do
      ((SECONDS < deadline)) ||
        fail "maximised ($1): $moved pixels of the controls' area changed, the far corner is $(pixel corner 0 0)"
      sleep 0.2
    done
  }
  restored() { [[ $(client_geometry "$window") == "$normal" ]] && ! maximised; }
  expect_restored() {
    await "the window to be restored to $normal ($1)" restored
    read -r x y _ _ < <(frame_geometry "$window")
    [[ "$x,$y" == "47,3" ]] || fail "restored ($1) with the frame's outer corner at $x,$y"
  }

  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  expect_maximised "a pager's request"
  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  expect_restored "a pager's request"

  # A double click on the title bar.
  double_click_title() {
    local x y width
    read -r x y width _ < <(frame_geometry "$window")
    read -r left right top bottom < <(frame_extents "$window")
    xdotool mousemove $((x + width / 2)) $((y + top / 2)) click --repeat 2 --delay 80 1
    xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
  }
  double_click_title
  expect_maximised "the title bar"
  double_click_title
  expect_restored "the title bar"

  # The keyboard's maximise and resize, where the window manager binds them.
  case $mode in
    kwin) maximise_key=super+Page_Up ;;
    openbox) maximise_key="" ;;
    *) maximise_key=alt+F10 ;;
  esac
  if [[ -n $maximise_key ]]; then
    xdotool key "$maximise_key"
    expect_maximised "$maximise_key"
    xdotool key "$maximise_key"
    expect_restored "$maximise_key"
  fi

  # A resize leaves each side of the client area its own or filling the screen with the frame.
  expect_fixed_or_filling() {
    own_or_filling "$window" "$CLIENT_WIDTH" $((menu + CLIENT_HEIGHT)) "$SCREEN_WIDTH" "$SCREEN_HEIGHT" ||
      fail "$1 made the client area $(client_geometry "$window" | awk '{print $3 "x" $4}')"
  }
  if [[ $mode == openbox ]]; then
    # A drag with the window manager's resize binding (Alt and the right button, near the bottom
    # right corner).
    xdotool mousemove 700 500 keydown alt mousedown 3 mousemove 750 550 sleep 0.2 mousemove 800 600 sleep 0.2 \
      mouseup 3 keyup alt
    sleep 0.3
    [[ $(client_geometry "$window") == "$normal" ]] || fail "a drag resized the window to $(client_geometry "$window")"
  else
    # The keyboard resize: one step right and down, then two more, each with the size checked.
    xdotool key alt+F8
    sleep 0.3
    for step in Right Down Right Down; do
      xdotool key "$step"
      sleep 0.2
      expect_fixed_or_filling "a keyboard resize ($step)"
    done
    xdotool key Return
    sleep 0.3
    expect_fixed_or_filling "a keyboard resize"
  fi
  kill -0 "$manager" 2>/dev/null || fail "the window manager ended"
fi

close_and_expect_clean_exit "$window"
echo "window test passed ($mode)"
