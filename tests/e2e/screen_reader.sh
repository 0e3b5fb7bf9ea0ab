#!/usr/bin/env bash
# Runs orca_session.py, a blind user's keyboard-only session with the screen reader Orca speaking
# Thai through speech-dispatcher and espeak-ng, on a desktop of the test's own: a virtual X server
# whose keyboard has a Thai group ("us,th", as a Thai user's has), a D-Bus session with the
# accessibility bus, and openbox. Orca, speech-dispatcher, the settings service and the program keep
# their settings, sockets and caches in the test's own folder, so that tests run side by side.
# Usage: screen_reader.sh PROGRAM DATA-FOLDER CLOSE-WINDOW LOCALE-FOLDER
# LOCALE-FOLDER holds the compiled th_TH.UTF-8 locale, which the session runs in.
set -euo pipefail
program=$1 data=$2 close_window=$3 locales=$4
here=$(cd "$(dirname "$0")" && pwd)

source "$here/xserver.sh"
# Orca will not start while another Orca of the same user runs, in whatever session: one screen
# reader session at a time on the machine, also when test runs go on side by side (CTest's
# resource lock keeps one run from starting a second one meanwhile).
exec 9>"/tmp/sarovin-e2e-orca-$(id -u).lock"
flock --wait 180 9 || { echo "FAILED: another test's Orca session held the lock for 3 minutes"; exit 1; }
start_x_server_in_new_folder
setxkbmap -layout us,th

export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share \
  XDG_CACHE_HOME=$work/cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export LOCPATH=$locales LANG=th_TH.UTF-8
unset LC_ALL LANGUAGE

dbus-run-session -- "$here/with-accessibility-bus.sh" \
  /usr/bin/python3 "$here/orca_session.py" "$program" "$data" "$close_window" "$work"
