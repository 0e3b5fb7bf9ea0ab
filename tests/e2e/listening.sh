#!/usr/bin/env bash
# Hearing the headword in the real program on a virtual X server, by keyboard alone: F5, then the
# item "ฟังเสียง" of the headword box's context menu and of the meaning box's with the whole meaning
# selected (the menu key, Down, Enter), then F5 again. The program speaks to a speech-dispatcher of
# the test's own, speaking through espeak-ng to ALSA's null device, in the test's own runtime folder;
# the espeak-ng module's debug log tells each text the synthesizer was given.
# Usage: listening.sh PROGRAM DATA-FOLDER CLOSE-WINDOW
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
require_tools speech-dispatcher sqlite3 xdotool
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] || missing "speech-dispatcher-espeak-ng"
on_desktop "$1" "$2" "$3" bare

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/speech/modules" "$work/speech-log"
sed 's/^Debug 0/Debug 1/' /etc/speech-dispatcher/modules/espeak-ng.conf >"$work/speech/modules/espeak-ng.conf"
cat >"$work/speech/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
socket=$XDG_RUNTIME_DIR/speechd.sock
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speech" --communication-method unix_socket \
  --socket-path "$socket" --log-dir "$work/speech-log" >"$work/speech-dispatcher.log" 2>&1 &
speech=$!
trap 'kill "$speech" 2>/dev/null || true; end_test' EXIT
await "speech-dispatcher's socket" test -S "$socket"

# given TEXT COUNT: the synthesizer was given a text that begins with TEXT at least COUNT times.
given() {
  (($(grep -a -c -F "Requested data: |<speak>$1" "$work/speech-log/espeak-ng.log" 2>/dev/null) >= $2))
}

# No sound player on the program's PATH: the service, not espeak-ng's own program, says every text.
mkdir -p "$work/no-programs"
start_program allindex.idx lexova.dtb -- SPEECHD_ADDRESS="unix_socket:$socket" PATH="$work/no-programs"
await "the window" has_window "$WINDOW_CAPTION"
headword=กกุธานที
# The meaning's first line as the synthesizer gets it: speech-dispatcher hands it on in Unicode's
# compatibility form (sara am becomes nikhahit and sara aa).
first_line=$(sqlite3 "$work/data/lexova.dtb" "SELECT meaning FROM tlex WHERE keltext = '$headword'" | head -n 1 |
  /usr/bin/python3 -c 'import sys, unicodedata; print(unicodedata.normalize("NFKC", sys.stdin.read().rstrip("\n")))')
[[ -n $first_line ]] || fail "no meaning of $headword in the sample"

# The first request waits for the service's list of voices.
xdotool key F5
await "the headword said for F5" given "$headword</speak>|" 1
xdotool key Tab Menu Down Return
await "the headword said for the headword box's item" given "$headword</speak>|" 2
xdotool key Tab ctrl+a Menu Down Return
await "the meaning said for the meaning box's item" given "$first_line" 1
xdotool key F5
await "the headword said for F5 after the meaning" given "$headword</speak>|" 3

close_and_expect_clean_exit "$(find_window "$WINDOW_CAPTION")"
echo "listening test passed"
