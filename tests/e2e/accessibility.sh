#!/usr/bin/env bash
# Runs accessibility.py, which starts the real program on the sample dictionary and reads it as a
# screen reader does, in a virtual X server of its own with the accessibility bus on: a D-Bus
# session and the AT-SPI bus launcher (the bus starts its registry when first asked).
set -euo pipefail
program=$1 data=$2 close_window=$3 key_expectations=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
X_SERVER=""
trap '[[ -z "$X_SERVER" ]] || kill "$X_SERVER"; rm -rf "$work"' EXIT
source "$here/xserver.sh"
start_x_server "$work"
"$key_expectations" "$data/allindex.idx" "ก" >"$work/expected.tsv"

export PROGRAM=$program DATA=$data CLOSE_WINDOW=$close_window WORK=$work HERE=$here
dbus-run-session -- bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
  trap "kill $! 2>/dev/null || true" EXIT
  # The program looks for the accessibility bus once, when it starts: without it, it would show
  # nothing to read, and the failures after that would blame the program.
  bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
  }
  for _ in $(seq 100); do bus_up && break; sleep 0.1; done
  bus_up || { echo "FAILED: the accessibility bus did not start within 10 s:"; cat "$WORK/bus.log"; exit 1; }
  /usr/bin/python3 "$HERE/accessibility.py" "$PROGRAM" "$DATA" "$CLOSE_WINDOW" "$WORK/expected.tsv"
'
