# Sourced by the end-to-end tests that run the real program on a virtual X screen, bare or under a
# window manager (window-managers.txt lists them), and look at it from outside as a user and
# the window manager see it. A test script takes PROGRAM DATA-FOLDER CLOSE-WINDOW MODE (bare or a
# window manager's name), sources this file and calls `on_desktop "$@"` first: that starts an X
# server of the test's own, with the window manager of the mode running on it. A window manager
# that is not installed fails the test under CI and skips it (77) elsewhere.

readonly SCREEN_WIDTH=1024 SCREEN_HEIGHT=768
source "$(dirname "${BASH_SOURCE[0]}")/test_folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xserver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"
readonly CLIENT_WIDTH=707 CLIENT_HEIGHT=502

# The command that starts the window manager of a mode, from window-managers.txt.
window_manager_command() {
  awk -v mode="$1" '$1 == mode { $1 = ""; print substr($0, 2) }' "$(dirname "${BASH_SOURCE[0]}")/window-managers.txt"
}

on_desktop() {
  program=$1 data=$2 close_window=$3 mode=$4
  new_test_folder
  local command=""
  if [[ $mode != bare ]]; then
    command=$(window_manager_command "$mode")
    [[ -n $command ]] || fail "unknown mode $mode"
    require_tools "${command%% *}"
  fi
  start_x_server "$work" || fail "no X server"
  if [[ $mode != bare ]]; then
    # Each window manager with its own settings, session bus and runtime folder, and the
    # settings' defaults (no dconf).
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    # In a process group of its own, which ends with the test: the window manager, its session
    # bus and whatever it starts (KWin leaves a helper waiting for a bus name).
    HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory \
      setsid dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$work/wm.pid" $command \
      >"$work/wm.log" 2>&1 &
    manager_group=$!
    await "$mode to start" test -s "$work/wm.pid"
    manager=$(cat "$work/wm.pid")
    await "$mode to run" window_manager_runs
  fi
}

# A window manager runs once its check window names itself and it has told the current desktop,
# which each of ours does after the check. The check alone is too early: openbox names it before it
# reads its settings and theme, and a window that asks to be shown in that time is never managed
# (26 windows of 60 mapped right after the check, on two busy cores; none once the desktop is told).
window_manager_runs() {
  local check
  seen="no window manager's check window"
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o "0x[0-9a-f]*") || return 1
  xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check" || return 1
  seen="the check window $check, no current desktop"
  xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | grep -q "(CARDINAL)"
}

program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Whether the outer frame's centre is within 2 pixels of the screen's.
frame_centred() {
  local x y w h dx dy
  read -r x y w h < <(frame_geometry "$1")
  seen="frame ${w}x${h} at $x,$y on the ${SCREEN_WIDTH}x${SCREEN_HEIGHT} screen"
  dx=$((2 * x + w - SCREEN_WIDTH)) dy=$((2 * y + h - SCREEN_HEIGHT))
  ((dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4))
}

# Fails unless the outer frame comes to be centred on the screen (a window manager that tells the
# frame only once the box is mapped sees it centred again then).
expect_frame_centred() { await "$2 to be centred on the screen with its frame" frame_centred "$1"; }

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
