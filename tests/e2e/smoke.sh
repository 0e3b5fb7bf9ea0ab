#!/usr/bin/env bash
# Runs the real program in a virtual X server on a copy of the sample dictionary: the window must
# appear with its caption, close on the window manager's close message with exit status 0, and
# leave the data folder as it was: the same two files, byte for byte, and no other.
# Usage: smoke.sh PROGRAM DATA-FOLDER CLOSE-WINDOW
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
on_desktop "$1" "$2" "$3" bare

start_program allindex.idx lexova.dtb
await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
await "the window to be painted" painted "$window"
close_and_expect_clean_exit "$window"

folder=$work/data
[[ $(cd "$folder" && ls -A | tr '\n' ' ') == "allindex.idx lexova.dtb " ]] ||
  fail "the data folder holds: $(ls -A "$folder")"
for file in allindex.idx lexova.dtb; do cmp -s "$data/$file" "$folder/$file" || fail "$file changed"; done
echo "smoke test passed"
