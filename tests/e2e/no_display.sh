#!/usr/bin/env bash
# The real program started where it finds no display: without DISPLAY and WAYLAND_DISPLAY, with a
# DISPLAY or a WAYLAND_DISPLAY that nothing answers, and with Qt told to use X11 without one. Each
# time it writes one line on standard error, saying that no graphical display was found, why, and
# how to run it, and ends with status 1: no abort, no core dump. So it does when Qt is told to use a
# platform it has no plugin for, and when Qt is told a scale it cannot draw at. Where Qt is told to use a platform
# that needs no display (offscreen) the program starts as usual, and SIGTERM ends it.
# Usage: no_display.sh PROGRAM DATA-FOLDER
set -euo pipefail
program=$1 data=$2
source "$(dirname "$0")/test_folder.sh"
source "$(dirname "$0")/waiting.sh"
new_test_folder
mkdir -p "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
cp "$data/allindex.idx" "$data/lexova.dtb" "$work/data"

# An X display number that no server has.
unused=900
while [[ -e /tmp/.X11-unix/X$unused || -e /tmp/.X$unused-lock ]]; do unused=$((unused + 1)); done

readonly ADVICE="run it from a desktop session, or without one under a virtual X server: xvfb-run sarovin"

# expect_refused WHY ENV-ARGUMENT...: the program, started with the environment less every variable
# that names a display and with the arguments given to env, says it found no display and why.
expect_refused() {
  local why=$1 status=0
  shift
  (cd "$work/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/runtime" "$@" "$program") >"$work/stdout" 2>"$work/stderr" || status=$?
  ((status == 1)) || fail "with $*: status $status, not 1; standard error: $(cat "$work/stderr")"
  local expected="sarovin: no graphical display was found ($why); $ADVICE"
  [[ $(cat "$work/stderr") == "$expected" ]] ||
    fail "with $*: standard error is not the one line '$expected' but: $(cat "$work/stderr")"
  [[ ! -s $work/stdout ]] || fail "with $*: standard output holds $(cat "$work/stdout")"
}

expect_refused "neither DISPLAY nor WAYLAND_DISPLAY is set"
expect_refused "neither DISPLAY nor WAYLAND_DISPLAY is set" QT_QPA_PLATFORM=xcb
expect_refused "the X display :$unused cannot be reached" DISPLAY=:$unused
expect_refused "the Wayland display gone-0 cannot be reached and DISPLAY is not set" WAYLAND_DISPLAY=gone-0
expect_refused "the Wayland display gone-0 cannot be reached and the X display :$unused cannot be reached" \
  WAYLAND_DISPLAY=gone-0 DISPLAY=:$unused
expect_refused "QT_QPA_PLATFORM names garbage, a platform Qt has no plugin for" QT_QPA_PLATFORM=garbage
expect_refused "QT_QPA_PLATFORM names garbage, a platform Qt has no plugin for and the X display :$unused cannot be reached" \
  QT_QPA_PLATFORM="garbage;xcb" DISPLAY=:$unused

# expect_scale_refused VALUE: on the offscreen platform, which needs no display, the program started
# with QT_SCALE_FACTOR=VALUE says in one line that Qt cannot draw at that scale, and ends with status 1.
expect_scale_refused() {
  local value=$1 status=0
  (cd "$work/data" && exec timeout 20 env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$value" \
    XDG_RUNTIME_DIR="$work/runtime" "$program") >"$work/stdout" 2>"$work/stderr" || status=$?
  ((status == 1)) || fail "with QT_SCALE_FACTOR=$value: status $status, not 1; standard error: $(cat "$work/stderr")"
  local expected="sarovin: QT_SCALE_FACTOR is \"$value\", not a scale Qt can draw at; unset it, or give it a number above 0, such as 1.5"
  [[ $(cat "$work/stderr") == "$expected" ]] ||
    fail "with QT_SCALE_FACTOR=$value: standard error is not the one line '$expected' but: $(cat "$work/stderr")"
  [[ ! -s $work/stdout ]] || fail "with QT_SCALE_FACTOR=$value: standard output holds $(cat "$work/stdout")"
}
for value in 0 -1 abc; do expect_scale_refused "$value"; done

# The offscreen platform: the program runs, and has opened its dictionary once it has started up.
start_offscreen() {
  (cd "$work/data" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/runtime" "$program") 2>"$work/stderr" &
  pid=$!
}
opened_dictionary() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$work/data/lexova.dtb"; }
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
start_offscreen
await "the program to open its dictionary on the offscreen platform" opened_dictionary
kill -TERM "$pid"
await "the program to end after SIGTERM" program_ended
status=0
wait "$pid" || status=$?
pid=""
((status == 128 + 15)) || fail "on the offscreen platform, SIGTERM ended the program with status $status"
! grep -q "graphical display" "$work/stderr" || fail "on the offscreen platform: $(cat "$work/stderr")"
echo "no-display test passed"
