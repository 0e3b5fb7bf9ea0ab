#!/usr/bin/env bash
# The keymap changes while the program runs ("us,th" becomes "us,de,th", as when the user adds a
# layout in the desktop's settings): the window finds its Thai group again, now the third, at
# once while it has the focus and on its return when another program had it; the user's group in
# the other program stays theirs. Back to "us,th" while the other program has the focus, the
# window takes the second group again on its return.
# Usage: keyboard_keymap_change.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|openbox KEYBOARD-GROUP
set -euo pipefail
source "$(dirname "$0")/keyboard_desktop.sh"
on_keyboard_desktop "$@"
readonly US=0

start_other_program
start_program allindex.idx lexova.dtb
await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
await "the window to take the keyboard" focused "$window"
expect_group 1 "in the window, on the Thai group of us,th"

setxkbmap -layout us,de,th
expect_group 2 "in the window, on the Thai group of us,de,th"
focus_window "$other"
expect_group $US "in the other program"
focus_window "$window"
expect_group 2 "back in the window"

focus_window "$other"
expect_group $US "in the other program again"
setxkbmap -layout us,th
focus_window "$window"
expect_group 1 "back in the window, on the Thai group of us,th again"
close_and_expect_clean_exit "$window"
expect_group $US "after the window closed"
echo "keymap change keyboard test passed ($mode)"
