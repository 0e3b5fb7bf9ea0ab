#!/usr/bin/env bash
# The window on a desktop, bare and under each window manager. The start-up error box comes before
# the window, centred on the screen with its frame. The window's outer frame corner stands at 47,3
# from its first frame on, with a 707 x 502 client area below the menu bar and the window class that
# desktop entries match. Under a window manager: the size hints allow nothing past the work area; a
# drag or a keyboard resize leaves each side of the window its own or filling the work area, never
# larger than the screen; it can be maximised and restored from the keyboard, from the title bar and by a
# pager's request, filling the work area with every control where it was and the window colour
# around them, and coming back to its place and size.
# Usage: window.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|WINDOW-MANAGER (a name of window-managers.txt)
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
on_desktop "$@"

# The pointer out of the way: where Xvfb puts it, in the middle of the screen, it would hover over
# a button of the window.
xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
start_program allindex.idx  # no database: the start-up reports it
await "the error box" has_window "$BOX_CAPTION"
has_no_window "$WINDOW_CAPTION" || fail "the window showed before the start-up error box"
expect_frame_centred "$(find_window "$BOX_CAPTION")" "the error box"
xdotool key Return

await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
# The keys the checks below type set off searches, which now find the database (the store tries to
# open it at each lookup). Without it each search would open an error box that takes the next keys,
# and on a busy machine a search comes before a check has read what it typed.
cp "$data/lexova.dtb" "$work/data"
frame_at_47_3() {
  read -r x y _ _ < <(frame_geometry "$window")
  seen="the frame's outer corner at $x,$y"
  [[ "$x,$y" == "47,3" ]]
}
frame_at_47_3 || fail "the frame's outer corner is at $x,$y when the window first shows, not 47,3"
# A window manager that placed the frame elsewhere would move it as soon as it has taken the window.
hold_for 500 "the frame moved after the window showed" frame_at_47_3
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

  # What the program drew in its window (the X server keeps it whether a window manager
  # composites the screen or not), the search box with its blinking caret blacked out. Not the
  # screen: with a busy process on every core, mutter on a virtual screen at times shows a window's
  # frames late, or only after the pointer has moved.
  snapshot() {
    import -window "$window" png:- | convert - -fill black -draw "rectangle 232,$((menu + 21)) 381,$((menu + 48))" \
      "$work/$1.png"
  }
  pixel() { convert "$work/$1.png" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)]" info:; }
  # The client area of a picture, at the size of the window's own.
  client_area() { convert "$work/$1.png" -crop "${CLIENT_WIDTH}x$((menu + CLIENT_HEIGHT))+0+0" +repage "$work/$1-area.png"; }
  # The picture once it holds for a while: the program has painted all there is to paint.
  same_picture() {
    snapshot now
    seen="$(compare -metric AE "$work/normal.png" "$work/now.png" null: 2>&1 || true) pixels changed"
    [[ $seen == "0 pixels changed" ]]
  }
  picture_settled() { painted "$window" && snapshot normal && holds_for 300 same_picture; }
  await "the window's picture to settle" picture_settled
  client_area normal
  window_colour=$(pixel normal $((CLIENT_WIDTH - 3)) $((menu + CLIENT_HEIGHT - 2)))

  maximised() {
    local state
    state=$(xprop -id "$window" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
  }
  # The controls where they were and the window colour in the far corner, once the program has
  # drawn the window at its new size.
  drawn_maximised() {
    snapshot maximised
    client_area maximised
    local width height moved corner
    read -r _ _ width height < <(client_geometry "$window")
    moved=$(compare -metric AE "$work/normal-area.png" "$work/maximised-area.png" null: 2>&1 || true)
    corner=$(pixel maximised $((width - 2)) $((height - 2)))
    seen="$moved pixels of the controls' area differ from the window before, the far corner is $corner, not $window_colour"
    [[ $moved == 0 && $corner == "$window_colour" ]]
  }
  expect_maximised() {
    await "the window to be maximised ($1)" maximised
    # The work area is the whole screen here.
    await "the maximised window to fill the screen ($1)" fills_screen "$window" "$SCREEN_WIDTH" "$SCREEN_HEIGHT"
    await "the maximised window drawn with every control in its place ($1)" drawn_maximised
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
  fixed_or_filling() {
    seen="the client area is $(client_geometry "$window" | awk '{print $3 "x" $4}')"
    own_or_filling "$window" "$CLIENT_WIDTH" $((menu + CLIENT_HEIGHT)) "$SCREEN_WIDTH" "$SCREEN_HEIGHT"
  }
  # Keys reach the window only once the window manager has let the keyboard and the pointer go:
  # a key typed after a resize that shows in the search box tells that the resize has ended.
  await_resize_ended() {
    xdotool key ctrl+a BackSpace d
    typed_d() {
      local text
      text=$(search_text)
      seen="the search text '$text'"
      [[ $text == ก ]]
    }
    await "a key typed after $1 to reach the search box" typed_d
  }
  corner="$((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))"
  pointer_moved() { [[ $(xdotool getmouselocation | awk -F'[: ]' '{print $2, $4}') != "$corner" ]]; }
  if [[ $mode == openbox ]]; then
    # A drag with the window manager's resize binding (Alt and the right button, near the bottom
    # right corner), moving as a hand does.
    xdotool mousemove 700 500 keydown alt mousedown 3 mousemove 750 550 sleep 0.2 mousemove 800 600 sleep 0.2 \
      mouseup 3 keyup alt
    await_resize_ended "a drag"
    [[ $(client_geometry "$window") == "$normal" ]] || fail "a drag resized the window to $(client_geometry "$window")"
  else
    # The keyboard resize: one step right and down, then two more, the size checked all the while.
    # mutter, metacity and xfwm4 show that the resize has begun by warping the pointer onto the
    # window; KWin shows nothing.
    xdotool mousemove $corner key alt+F8
    [[ $mode == kwin ]] || await "the keyboard resize to begin (the pointer warped onto the window)" pointer_moved
    for step in Right Down Right Down; do
      xdotool key "$step"
      hold_for 200 "a keyboard resize ($step) took the window to a size of its own" fixed_or_filling
    done
    xdotool key Return
    await_resize_ended "the keyboard resize"
    fixed_or_filling || fail "a keyboard resize took the window to a size of its own: $seen"
  fi
  kill -0 "$manager" 2>/dev/null || fail "the window manager ended"
fi

close_and_expect_clean_exit "$window"
echo "window test passed ($mode)"
