#!/usr/bin/env bash
# Makes the pictures of the README and the AppStream metainfo: the program on the sample dictionary
# in a virtual X server, clicking the on-screen keyboard as a user would.
#   docs/screenshot.png             after "ก", then "ร": the narrowed keys and the list
#   docs/screenshot-near-match.png  after "ดอกไม" (no tone mark) and the near-match button
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh screenshots
./scripts/build.sh program
mkdir -p docs

docs=$PWD/docs program=$PWD/build/app/sarovin data=$PWD/build/dictionary
# An X server of its own, started as the end-to-end tests start theirs: on a display it picks itself.
# The program runs on a copy of the sample dictionary in its folder; all three end with the script.
source tests/e2e/xserver.sh
source tests/e2e/waiting.sh
source tests/e2e/x_window.sh
SCREEN_WIDTH=800 SCREEN_HEIGHT=600 start_x_server_in_new_folder

start_program allindex.idx lexova.dtb
await "the window" has_window "$WINDOW_CAPTION"
window=$(find_window "$WINDOW_CAPTION")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 502))
click() {  # a point given in the client area
  xdotool mousemove $((X + $1)) $((Y + menu + $2)) click 1
  sleep 0.6
}
click_key() { click $(($1 + 14)) $(($2 + 14)); }  # the centre of a key, from its place
shoot() {
  xdotool mousemove $((X + 600)) $((Y + HEIGHT - 20))
  sleep 0.5
  import -window "$window" "$docs/$1"
  echo "wrote docs/$1"
}
click_key 246 78    # ก
click_key 566 142   # ร
shoot screenshot.png
click 612 37        # ลบทั้งหมด
click_key 438 110   # ด
click_key 470 174   # อ
click_key 246 78    # ก
click_key 374 206   # ไ
click_key 502 142   # ม
click 116 35        # ค้นหาคำศัพท์ที่ใกล้เคียง
shoot screenshot-near-match.png
