#!/usr/bin/env bash
# The X keyboard group is the window's, bare and under a window manager, on a keymap with a Thai
# group ("us,th", as a Thai user's). The window locks Thai once its search box has the focus; when
# another program's window takes the focus, the keyboard is back on the group the user had there
# before, and when the window takes it back, on the window's own again, also after the user
# switched the group in the other program and the grave key switched the window's. Ctrl+Q, pressed
# on the Thai group, closes the window. Whether the program ends by its close message, Ctrl+Q,
# SIGTERM, SIGINT or SIGHUP, the keyboard is back on the user's group afterwards, and the program
# ends cleanly: status 0 after a close, killed by the signal (after closing) otherwise. A crash
# (SIGSEGV, SIGABRT) gives the user's group back too, and the program still dies by the signal.
# Usage: keyboard_group.sh PROGRAM DATA-FOLDER CLOSE-WINDOW bare|openbox|kwin KEYBOARD-GROUP
set -euo pipefail
source "$(dirname "$0")/keyboard_desktop.sh"
on_keyboard_desktop "$@"
readonly US=0 THAI=1

start_window() {
  start_program allindex.idx lexova.dtb
  await "the window" has_window "$WINDOW_CAPTION"
  window=$(find_window "$WINDOW_CAPTION")
  await "the window to take the keyboard" focused "$window"
  expect_group $THAI "once the search box has the focus"
}

start_other_program

start_window
focus_window "$other"
expect_group $US "in the other program"
focus_window "$window"
expect_group $THAI "back in the window"

# The user switches in the other program once it shows the group given back, as a user who looks
# at it does: a switch to the group the window still holds would change nothing the program can see.
focus_window "$other"
expect_group $US "in the other program again"
"$keyboard_group" lock $THAI  # the user's own switch
focus_window "$window"
"$keyboard_group" press TLDE  # the grave key: the window's group leaves Thai
expect_group $US "after the grave key"
focus_window "$other"
expect_group $THAI "in the other program, where the user chose Thai"
focus_window "$window"
expect_group $US "back in the window, whose group the grave key chose"
"$keyboard_group" press TLDE
expect_group $THAI "after the grave key again"

focus_window "$other"
expect_group $THAI "in the other program again, where the user chose Thai"
"$keyboard_group" lock $US
focus_window "$window"
expect_group $THAI "back in the window"
close_and_expect_clean_exit "$window"
expect_group $US "after the close message ended the program"

# expect_end STATUS WHAT: the program ends with the status after what was done to it.
expect_end() {
  await "the program to end after $2" program_ended
  local status=0
  wait "$pid" || status=$?
  pid=""
  ((status == $1)) || fail "after $2 the program ended with status $status, not $1"
  expect_group $US "after $2 ended the program"
}

start_window
"$keyboard_group" press LCTL AD01  # Ctrl+Q, typed on the Thai group
expect_end 0 "Ctrl+Q"

# A signal's number: the shell's status of a program it killed is 128 and that number. No core
# files in the test's folder; under AddressSanitizer, SIGSEGV goes on to the default action, as in
# the build users get, rather than to the sanitizer's report.
ulimit -c 0
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0
for signal in 15:TERM 2:INT 1:HUP 11:SEGV 6:ABRT; do
  start_window
  kill -s "${signal#*:}" "$pid"
  expect_end $((128 + ${signal%%:*})) "SIG${signal#*:}"
done
echo "keyboard group test passed ($mode)"
