#!/usr/bin/env bash
# Two of the program's windows, each of a process of its own, on a keymap with a Thai group
# ("us,th"): each keeps its own group, bare and under a window manager. Both see each move of the
# focus between them; still, each window is on its own group whenever it has the focus (Thai, or
# what the grave key chose in it), and another program's window gets the group the user had there,
# whichever of the two had the focus before. The window that ends with the focus gives the user's
# group back; one that ends without it changes nothing.
# Usage: keyboard_two_programs.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|openbox KEYBOARD-GROUP
set -euo pipefail
source "$(dirname "$0")/keyboard_desktop.sh"
on_keyboard_desktop "$@"
readonly US=0 THAI=1

# The program's window of the process PID.
program_window() { xdotool search --all --onlyvisible --pid "$1" --name "$WINDOW_CAPTION" 2>/dev/null | head -n 1; }
has_program_window() { [[ -n $(program_window "$1") ]]; }

# start_window: another program of ours, whose window ($window, of the process $pid) takes the focus.
start_window() {
  start_program allindex.idx lexova.dtb
  await "the window of process $pid" has_program_window "$pid"
  window=$(program_window "$pid")
  await "window $window to take the keyboard" focused "$window"
}

first_ended() { ! kill -0 "$first_pid" 2>/dev/null; }

# expect_steady GROUP WHEN: the group comes and stays, once both programs have done what the focus
# change asked of them.
expect_steady() {
  expect_group "$1" "$2"
  hold_for 300 "the keyboard left group $1 $2" group_is "$1"
}

start_other_program
start_window
first=$window first_pid=$pid
expect_steady $THAI "in the first window"
start_window
second=$window
expect_steady $THAI "in the second window, started while the first had the focus"
for round in 1 2 3; do
  focus_window "$first"
  expect_steady $THAI "back in the first window ($round)"
  focus_window "$second"
  expect_steady $THAI "back in the second window ($round)"
done
focus_window "$other"
expect_steady $US "in the other program, left from the second window"
focus_window "$first"
expect_steady $THAI "in the first window, come to from the other program"

# The grave key in the first window: its group is Latin, the second's stays Thai.
"$keyboard_group" press TLDE
expect_steady $US "after the grave key in the first window"
focus_window "$second"
expect_steady $THAI "in the second window"
focus_window "$first"
expect_steady $US "back in the first window, whose group the grave key chose"
focus_window "$other"
expect_steady $US "in the other program, left from the first window"
"$keyboard_group" lock $THAI  # the user's own switch
focus_window "$second"
expect_steady $THAI "in the second window"
focus_window "$first"
expect_steady $US "in the first window"
focus_window "$other"
expect_steady $THAI "in the other program, where the user chose Thai"

# The first window ends without the focus: the keyboard stays as the user has it.
"$keyboard_group" lock $US
"$close_window" "$first"
await "the first program to end" first_ended
wait "$first_pid" || fail "the first program ended with status $?"
hold_for 300 "the keyboard left the user's group when the first window ended" group_is $US
# The second one ends with the focus, on the Thai group: the user's group is back.
focus_window "$second"
expect_steady $THAI "in the second window"
close_and_expect_clean_exit "$second"
expect_group $US "after the second window ended"
echo "two programs keyboard test passed ($mode)"
