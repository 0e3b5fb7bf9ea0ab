# Sourced by the tests of the X keyboard group, which take PROGRAM DATA-FOLDER CLOSE-WINDOW MODE
# KEYBOARD-GROUP and call `on_keyboard_desktop "$@"` first: the desktop of desktop.sh, with the
# keymap "us,th" (as a Thai user's); then the group read and waited for, the focus given as a user
# gives it, and another program whose window takes it.
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"

on_keyboard_desktop() {
  on_desktop "$1" "$2" "$3" "$4"
  keyboard_group=$5
  require_tools setxkbmap xmessage
  setxkbmap -layout us,th
}

# The locked group is GROUP; what it is goes into `seen`, which a failed wait reports.
group_is() {
  seen="group $("$keyboard_group")"
  [[ $seen == "group $1" ]]
}

# expect_group GROUP WHEN
expect_group() { await "the keyboard on group $1 $2" group_is "$1"; }

focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }

# Gives a window the focus as a user does: through the window manager where one runs.
focus_window() {
  if [[ $mode == bare ]]; then
    xdotool windowfocus "$1"
  else
    xdotool windowactivate "$1"
  fi
  await "window $1 to take the focus" focused "$1"
}

# Another program, whose window ($other) takes the focus; it ends with the X server.
start_other_program() {
  xmessage -name other "another program" 2>"$work/other.log" &
  other_pid=$!
  await "the other program's window" other_shown
  other=$(find_window '^other$')
}

other_shown() {
  has_window '^other$' && return
  if ! kill -0 "$other_pid" 2>/dev/null; then
    seen="the other program has ended"
  elif [[ -n $(xdotool search --name '^other$' 2>/dev/null) ]]; then
    seen="its window is there but not shown"
  else
    seen="no window of it yet"
  fi
  return 1
}
