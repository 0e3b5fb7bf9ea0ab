#!/usr/bin/env bash
# Makes docs/screenshot.png: the program on the sample dictionary in a virtual X server, after two
# clicks on the on-screen keyboard ("ก", then "ร"), so the narrowed keys and the list show.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
out=$PWD/docs/screenshot.png
mkdir -p docs

export OUT=$out
cd build/dictionary
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
  set -euo pipefail
  ../app/sarovin 2>/dev/null &
  pid=$!
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^โปรแกรมอ่านคำศัพท์จาก" 2>/dev/null | head -n 1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || { echo "the window did not appear"; kill $pid; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - 502))
  click_key() {  # the centre of a key, from its place in the client area
    xdotool mousemove $((X + $1 + 14)) $((Y + menu + $2 + 14)) click 1
    sleep 0.6
  }
  click_key 246 78    # ก
  click_key 566 142   # ร
  xdotool mousemove $((X + 600)) $((Y + HEIGHT - 20))
  sleep 0.5
  import -window "$window" "$OUT"
  kill $pid
'
echo "wrote $out"
