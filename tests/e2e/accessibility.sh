#!/usr/bin/env bash
# Runs accessibility.py, which starts the real program on the sample dictionary and reads it as a
# screen reader does, in a virtual X server of its own with the accessibility bus on.
set -euo pipefail
program=$1 data=$2 close_window=$3 key_expectations=$4
here=$(cd "$(dirname "$0")" && pwd)

source "$here/xserver.sh"
start_x_server_in_new_folder
"$key_expectations" "$data/allindex.idx" "ก" >"$work/expected.tsv"

dbus-run-session -- "$here/with-accessibility-bus.sh" \
  /usr/bin/python3 "$here/accessibility.py" "$program" "$data" "$close_window" "$work/expected.tsv"
