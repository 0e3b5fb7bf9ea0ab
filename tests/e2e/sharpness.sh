#!/usr/bin/env bash
# At a device pixel ratio of 2 the picture keys' marks are as sharp as the text keys' captions: on
# X11 with QT_SCALE_FACTOR=2, and natively on a sway output of scale 2. A picture drawn for one
# pixel a pixel and scaled up has soft edges two device pixels wide. The marks of five picture keys
# must be, on average, at least 0.9 times as sharp as the captions of five text keys in the same
# (disabled) state at start-up; marks scaled up from pictures of one pixel a pixel come to about
# 0.7 times.
# Usage: sharpness.sh PROGRAM DATA-FOLDER x11|sway
set -euo pipefail
program=$1 data=$2 mode=$3
source "$(dirname "$0")/test_folder.sh"
source "$(dirname "$0")/waiting.sh"
new_test_folder

# Key faces in the client area (left, top; 28 x 28): picture keys sara am, sara i, sara ii, mai ek
# and sara u; text keys sara a, sara aa, lakkhangyao, paiyannoi and maiyamok. All are disabled at
# start-up.
readonly PICTURE_KEYS=("470 206" "278 238" "310 238" "502 238" "598 238")
readonly TEXT_KEYS=("406 206" "438 206" "502 206" "534 206" "566 206")
readonly SCALE=2 MENU_FREE_HEIGHT=502

# How sharp the ink of a key face is: the face's ground (lightest in each row: the face is shaded
# from top to bottom) is taken away, and the ink's mean absolute Laplacian is divided by its mean
# absolute gradient. Both grow with the length of the edges; an edge spread over more pixels has a
# smaller Laplacian for its gradient.
sharpness() {
  convert "$1" -colorspace gray \( +clone -statistic Maximum 88x1 \) -compose difference -composite "$1.ink.png"
  mean_of() {
    convert "$1.ink.png" -define convolve:scale=1 -morphology Convolve "$2" -evaluate abs 0 -format "%[fx:mean]" info:
  }
  awk -v l="$(mean_of "$1" Laplacian:0)" -v x="$(mean_of "$1" Sobel:0)" -v y="$(mean_of "$1" Sobel:90)" \
    'BEGIN { if (x + y < 0.001) exit 1; printf "%.4f\n", l / (x + y) }' || fail "$1 shows no ink"
}

# The mean sharpness of the faces of the keys, whose client area starts at X Y with a menu bar of
# MENU pixels, on the screenshot; the faces without the keys' borders.
mean_sharpness() {
  local shot=$1 x=$2 y=$3 menu=$4
  shift 4
  local key left top total=0 count=0
  for key in "$@"; do
    read -r left top <<<"$key"
    convert "$shot" -crop "44x44+$((x + SCALE * left + 6))+$((y + SCALE * (menu + top) + 6))" +repage \
      "$work/face.png"
    total=$(awk -v t="$total" -v s="$(sharpness "$work/face.png")" 'BEGIN { print t + s }')
    count=$((count + 1))
  done
  awk -v t="$total" -v n="$count" 'BEGIN { printf "%.4f\n", t / n }'
}

expect_sharp_marks() {
  local shot=$1 x=$2 y=$3 menu=$4 pictures texts
  # The two rows of keys alone, cut once from the whole screen: each face is cut from them.
  convert "$shot" -crop "$((SCALE * 460))x$((SCALE * 70))+$((x + SCALE * 240))+$((y + SCALE * (menu + 200)))" +repage \
    "$work/rows.png"
  shot=$work/rows.png x=$((-SCALE * 240)) y=$((-SCALE * (menu + 200)))
  pictures=$(mean_sharpness "$shot" "$x" "$y" "$menu" "${PICTURE_KEYS[@]}")
  texts=$(mean_sharpness "$shot" "$x" "$y" "$menu" "${TEXT_KEYS[@]}")
  echo "sharpness at scale $SCALE: marks $pictures, captions $texts"
  awk -v p="$pictures" -v t="$texts" 'BEGIN { exit !(p >= 0.9 * t) }' ||
    fail "the marks (sharpness $pictures) are blurrier than the captions ($texts)"
}

x11_test() {
  source "$(dirname "$0")/xserver.sh"
  source "$(dirname "$0")/x_window.sh"
  SCREEN_WIDTH=2048 SCREEN_HEIGHT=1536 start_x_server "$work" || fail "no X server"
  start_program allindex.idx lexova.dtb -- QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$SCALE
  await "the window" has_window "$WINDOW_CAPTION"
  local window
  window=$(find_window "$WINDOW_CAPTION")
  await "the window to be painted" painted "$window"
  local x y width height
  read -r x y width height < <(client_geometry "$window")
  ((width == SCALE * 707)) || fail "the window is $width pixels wide, not $SCALE x 707"
  xdotool mousemove 0 0
  import -window root "$work/shot.png"
  expect_sharp_marks "$work/shot.png" "$x" "$y" $((height / SCALE - MENU_FREE_HEIGHT))
}

sway_test() {
  # An output of 2560 x 2048 device pixels at scale 2 holds the window's 707 x 525.
  OUTPUT_WIDTH=2560 OUTPUT_HEIGHT=2048
  source "$(dirname "$0")/compositor.sh"
  require_tools grim
  start_compositor sway "$SCALE"
  start_program allindex.idx lexova.dtb -- -u QT_QPA_PLATFORM
  # sway centres the window, which keeps its own size, in its tile: where it is, in device pixels.
  window_place() {
    sway_windows | awk -v scale="$SCALE" '$1 == "org.sarovin.Dictionary" && $8 == 707 && $9 == 525 {
      print scale * ($2 + $4) + scale * ($6 - $8) / 2, scale * ($3 + $5) + scale * ($7 - $9) / 2 }'
  }
  # sway may still move the window after it first shows it (27 pixels down, seen on a busy machine):
  # the place must hold for a second before the screenshot.
  local place=""
  same_place() { [[ $(window_place) == "$place" ]]; }
  place_kept() {
    place=$(window_place)
    seen="a window of 707 x 525 at ${place:-no place}"
    [[ -n $place ]] && holds_for 1000 same_place
  }
  await "a window of 707 x 525 that keeps its place for a second" place_kept
  local x y
  read -r x y <<<"$place"
  grim "$work/shot.png" || fail "no screenshot"
  expect_sharp_marks "$work/shot.png" "$x" "$y" $((525 - MENU_FREE_HEIGHT))
}

case $mode in
  x11) x11_test ;;
  sway) sway_test ;;
  *) fail "unknown mode $mode" ;;
esac
echo "sharpness test passed ($mode)"
