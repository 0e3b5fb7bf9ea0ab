# Sourced by the end-to-end tests that run the real program on a virtual X screen, bare or under a
# window manager (openbox), and look at it from outside as a user and the window manager see it.
# A test script takes PROGRAM DATA-FOLDER CLOSE-WINDOW MODE (bare or openbox), sources this file
# and calls `on_desktop "$@"` first: that starts an X server of the test's own, with the window
# manager of the mode running on it.

readonly SCREEN_WIDTH=1024 SCREEN_HEIGHT=768
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
readonly WINDOW_CAPTION='^โปรแกรมอ่านคำศัพท์จาก.* beta 0[.]1$'
readonly BOX_CAPTION='^Sarovin Dictionary$'
readonly CLIENT_WIDTH=707 CLIENT_HEIGHT=502

on_desktop() {
  program=$1 data=$2 close_window=$3 mode=$4
  work=$(mktemp -d)
  pid="" manager="" server=""
  trap end_desktop EXIT
  start_x_server "$work" || fail "no X server"
  server=$X_SERVER
  case $mode in
    bare) ;;
    openbox)
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      manager=$!
      await "openbox to run" window_manager_runs
      ;;
    *) fail "unknown mode $mode" ;;
  esac
}

end_desktop() {
  for process in $pid $manager $server; do kill "$process" 2>/dev/null || true; done
  rm -rf "$work"
}

fail() {
  echo "FAILED ($mode): $*"
  local log
  for log in "$work/stderr" "$work/openbox.log"; do
    [[ -s $log ]] && tail -n 20 "$log"
  done
  exit 1
}

# await WHAT COMMAND...: runs the command until it succeeds, for at most 20 seconds.
await() {
  local what=$1 deadline=$((SECONDS + 20))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Copies the named data files into a new folder and starts the program there.
start_program() {
  local folder=$work/data
  mkdir -p "$folder"
  for file in "$@"; do cp "$data/$file" "$folder"; done
  (cd "$folder" && exec "$program") 2>"$work/stderr" &
  pid=$!
}

# The id of a visible window whose caption matches, or nothing.
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

has_window() { [[ -n $(find_window "$1") ]]; }

has_no_window() { [[ -z $(find_window "$1") ]]; }

# The client area's place and size on the screen: x y width height.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The frame the window manager drew around the window: left right top bottom (all 0 without one).
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "${extents:-0 0 0 0}"
}

# The outer frame's place and size: x y width height.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(client_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# Fails unless the outer frame's centre is within 2 pixels of the screen's.
expect_frame_centred() {
  local x y w h dx dy
  read -r x y w h < <(frame_geometry "$1")
  dx=$((2 * x + w - SCREEN_WIDTH)) dy=$((2 * y + h - SCREEN_HEIGHT))
  ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4)) ||
    fail "$2: frame ${w}x${h} at $x,$y is not centred on the ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen"
}

# The search box's text, copied through the clipboard; the caret goes back to the end.
search_text() {
  xdotool key ctrl+a ctrl+c
  timeout 5 xclip -o -selection clipboard
  xdotool key End
}

# Asks the window to close as the window manager's close button does; the program must end cleanly.
close_and_expect_clean_exit() {
  "$close_window" "$1"
  await "the program to end after the close message" program_ended
  local status=0
  wait "$pid" || status=$?
  pid=""
  ((status == 0)) || fail "the program ended with status $status"
}
