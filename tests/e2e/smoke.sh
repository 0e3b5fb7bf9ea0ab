#!/usr/bin/env bash
# Runs the real program in a virtual X server on a copy of the sample dictionary: the window must
# appear with its caption and a 707 x 502 client area below the menu bar, close on the window
# manager's close message with exit status 0, and leave the data folder as it was.
set -euo pipefail
program=$1 data=$2 close_window=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/allindex.idx" "$data/lexova.dtb" "$work"
fingerprint() { (cd "$work" && ls -lA --time-style=+ && sha256sum allindex.idx lexova.dtb); }
before=$(fingerprint)

export PROGRAM=$program CLOSE_WINDOW=$close_window WORK=$work
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  cd "$WORK"
  "$PROGRAM" 2>/dev/null &
  pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^โปรแกรมอ่านคำศัพท์จาก.* beta 0[.]1$" 2>/dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || { echo "no window with the caption appeared"; kill $pid; exit 1; }
  sleep 1
  width=$(xwininfo -id "$window" | awk "/Width:/ {print \$2}")
  height=$(xwininfo -id "$window" | awk "/Height:/ {print \$2}")
  echo "window $window: ${width} x ${height}"
  [[ $width -eq 707 ]] || { echo "width $width, not 707"; kill $pid; exit 1; }
  menu=$((height - 502))
  (( menu >= 10 && menu <= 40 )) || { echo "height $height is not 502 plus a menu bar"; kill $pid; exit 1; }
  "$CLOSE_WINDOW" "$window"
  for _ in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then echo "the program did not end after the close message"; kill $pid; exit 1; fi
  wait $pid
'
after=$(fingerprint)
[[ "$before" == "$after" ]] || { echo "the data folder changed"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "smoke test passed"
