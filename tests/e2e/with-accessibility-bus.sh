#!/usr/bin/env bash
# Runs a command with the accessibility bus on, inside a D-Bus session of the test's own
# (dbus-run-session): the AT-SPI bus launcher is started and its bus name awaited first, since a
# program looks for the accessibility bus once, when it starts: without it, it would show nothing to
# read, and the failures after that would blame the program. The bus starts its registry when first
# asked.
# Usage: with-accessibility-bus.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/waiting.sh"
log=$(mktemp)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$log" 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; rm -f "$log"' EXIT
bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
fail() {
  echo "FAILED: $*; the bus launcher said:"
  cat "$log"
  exit 1
}
await "the accessibility bus" bus_up
"$@"
