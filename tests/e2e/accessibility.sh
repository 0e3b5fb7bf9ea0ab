#!/usr/bin/env bash
# Runs the real program on the sample dictionary in a virtual X server with the accessibility bus
# on (a D-Bus session, the AT-SPI bus launcher, its registry), reads it there as a screen reader
# does (accessibility.py), then closes the window: the program must end with exit status 0.
set -euo pipefail
program=$1 data=$2 close_window=$3 key_expectations=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$key_expectations" "$data/allindex.idx" "ก" >"$work/expected.tsv"

export PROGRAM=$program DATA=$data CLOSE_WINDOW=$close_window WORK=$work HERE=$here
dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/bus.log" 2>&1 &
  launcher=$!
  trap "kill $launcher 2>/dev/null || true" EXIT
  # The program looks for the accessibility bus once, when it starts.
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done

  cd "$DATA"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$PROGRAM" &
  pid=$!
  status=0
  /usr/bin/python3 "$HERE/accessibility.py" $pid "$WORK/expected.tsv" || status=$?

  window=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n 1 || true)
  [[ -n "$window" ]] || { echo "no window of the program"; kill $pid; exit 1; }
  "$CLOSE_WINDOW" "$window"
  for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end after the close message"; kill $pid; exit 1; fi
  wait $pid || { echo "the program ended with status $?"; exit 1; }
  exit $status
'
