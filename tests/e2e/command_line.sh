#!/usr/bin/env bash
# The real program's command line. --help and --version print to standard output and end with
# status 0, opening no window, without a display, with Qt told to use X11 or the offscreen
# platform, and on a reachable X display; an unknown option gets one line on standard error and
# status 2. A folder named on the command line, and the user's own dictionary that
# --user-dictionary opens where both its files are there, are the dictionary the program opens,
# and the logging category sarovin.platform (silent by default) says which and why, as it names
# the platforms and scales passed over at start-up.
# Usage: command_line.sh PROGRAM DATA-FOLDER VERSION
set -euo pipefail
program=$1 data=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_folder.sh"
source "$here/waiting.sh"
source "$here/xserver.sh"
require_tools Xvfb xdotool

new_test_folder
mkdir -p "$work/cwd" "$work/runtime" "$work/named folder" "$work/data-home/sarovin/dictionary"
chmod 700 "$work/runtime"
cp "$data/allindex.idx" "$data/lexova.dtb" "$work/cwd"
cp "$data/allindex.idx" "$data/lexova.dtb" "$work/named folder"

# run ENV-ARGUMENT... -- ARGUMENT...: the program in $work/cwd, through env with the first
# arguments, given the others; its status in $status, its output in $work/stdout and $work/stderr.
run() {
  local environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  status=0
  (cd "$work/cwd" && export XDG_RUNTIME_DIR="$work/runtime" && exec timeout 20 env "${environment[@]}" "$program" "$@") \
    >"$work/stdout" 2>"$work/stderr" || status=$?
}

start_x_server "$work" || fail "no X server"
x_display=$DISPLAY
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The places a display can come from: none, Qt told X11 without one, the offscreen platform, and
# an X display the program could open its window on.
settings=("-u DISPLAY" "QT_QPA_PLATFORM=xcb" "QT_QPA_PLATFORM=offscreen" "DISPLAY=$x_display QT_QPA_PLATFORM=xcb")

for setting in "${settings[@]}"; do
  read -ra environment <<<"$setting"
  run "${environment[@]}" -- --help
  ((status == 0)) || fail "--help with $setting: status $status; $(cat "$work/stderr")"
  [[ $(head -n 1 "$work/stdout") == "Usage: sarovin [--dictionary FOLDER | FOLDER | --user-dictionary]" ]] ||
    fail "--help with $setting printed: $(cat "$work/stdout")"
  grep -q -- "--user-dictionary" "$work/stdout" || fail "--help with $setting names no --user-dictionary"
  [[ ! -s $work/stderr ]] || fail "--help with $setting wrote on standard error: $(cat "$work/stderr")"

  run "${environment[@]}" -- --version
  ((status == 0)) || fail "--version with $setting: status $status; $(cat "$work/stderr")"
  [[ $(cat "$work/stdout") == "sarovin (Sarovin Dictionary) $version" ]] ||
    fail "--version with $setting printed: $(cat "$work/stdout")"
  [[ ! -s $work/stderr ]] || fail "--version with $setting wrote on standard error: $(cat "$work/stderr")"

  for misuse in "--bogus|unknown option --bogus" "--dictionary|--dictionary needs a folder" \
    "a b|more than one dictionary folder is named"; do
    read -ra arguments <<<"${misuse%%|*}"
    run "${environment[@]}" -- "${arguments[@]}"
    ((status == 2)) || fail "${misuse%%|*} with $setting: status $status, not 2"
    [[ $(cat "$work/stderr") == "sarovin: ${misuse#*|}; sarovin --help lists the options" ]] ||
      fail "${misuse%%|*} with $setting: standard error holds $(cat "$work/stderr")"
    [[ ! -s $work/stdout ]] || fail "${misuse%%|*} with $setting: standard output holds $(cat "$work/stdout")"
  done
done
# The help and the version were printed without a window.
[[ -z $(DISPLAY=$x_display xdotool search --name . 2>/dev/null || true) ]] || fail "a window was opened on $x_display"

# The program started on the offscreen platform with the arguments, the platform log on: it runs
# until it has opened the database that `expected` names, then ends by SIGTERM.
opened() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "$expected"; }
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
expect_opened() {
  expected=$1
  shift
  (cd "$work/cwd" && export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="sarovin.platform.info=true" && exec env "$@" "$program" "${arguments[@]}") 2>"$work/stderr" &
  pid=$!
  await "the program to open $expected" opened
  kill -TERM "$pid"
  await "the program to end after SIGTERM" program_ended
  wait "$pid" || true
  pid=""
}
log_says() { grep -qxF "sarovin.platform: $1" "$work/stderr" || fail "the log lacks '$1': $(cat "$work/stderr")"; }

arguments=(--dictionary "$work/named folder")
expect_opened "$work/named folder/lexova.dtb"
log_says "dictionary: the dictionary folder $work/named folder, named on the command line"
arguments=("$work/named folder")
expect_opened "$work/named folder/lexova.dtb"

arguments=(--user-dictionary)
expect_opened "$work/cwd/lexova.dtb" XDG_DATA_HOME="$work/data-home"
log_says "dictionary: the working directory, as the user's dictionary folder $work/data-home/sarovin/dictionary lacks either file"
cp "$data/allindex.idx" "$data/lexova.dtb" "$work/data-home/sarovin/dictionary"
expect_opened "$work/data-home/sarovin/dictionary/lexova.dtb" XDG_DATA_HOME="$work/data-home"
log_says "dictionary: the user's dictionary $work/data-home/sarovin/dictionary, which holds both files"
mkdir -p "$work/home/.local/share/sarovin"
cp -r "$work/data-home/sarovin/dictionary" "$work/home/.local/share/sarovin/"
expect_opened "$work/home/.local/share/sarovin/dictionary/lexova.dtb" -u XDG_DATA_HOME HOME="$work/home"

# The platforms and scales passed over.
arguments=()
expect_opened "$work/cwd/lexova.dtb" QT_QPA_PLATFORM="garbage;offscreen" QT_SCALE_FACTOR=" "
log_says "dictionary: the working directory, as no folder is named"
log_says "display: QT_QPA_PLATFORM names garbage, a platform Qt has no plugin for: passed over"
log_says "scale: QT_SCALE_FACTOR is blank: taken as unset"
run WAYLAND_DISPLAY=gone-0 QT_LOGGING_RULES="sarovin.platform.info=true" -- --dictionary /nowhere
((status == 1)) || fail "without a display: status $status"
log_says "display: the Wayland display gone-0 cannot be reached: passed over for X11"
log_says "display: none: the Wayland display gone-0 cannot be reached and DISPLAY is not set; the program ends"
run QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=0 QT_LOGGING_RULES="sarovin.platform.info=true" --
((status == 1)) || fail "at scale 0: status $status"
log_says "scale: QT_SCALE_FACTOR is \"0\", not a scale Qt can draw at: the program ends"

# Off by default: nothing is logged.
arguments=(--user-dictionary)
(cd "$work/cwd" && exec env XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM="garbage;offscreen" \
  XDG_DATA_HOME="$work/data-home" "$program" "${arguments[@]}") 2>"$work/stderr" &
pid=$!
expected="$work/data-home/sarovin/dictionary/lexova.dtb"
await "the program to open $expected" opened
kill -TERM "$pid"
await "the program to end after SIGTERM" program_ended
wait "$pid" || true
pid=""
! grep -q "sarovin.platform" "$work/stderr" || fail "logged with the category off: $(cat "$work/stderr")"
echo "command line test passed"
