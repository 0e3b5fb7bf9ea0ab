#!/usr/bin/env bash
# Makes the Debian package from the build tree and checks it the way a distribution and a desktop
# would: lintian finds no error, the menu entry and the metainfo validate, the icons and manual
# pages are sound, and the unpacked program, started as its menu entry says (its Exec in its Path,
# both inside the unpacked tree) for a user without a dictionary of their own, opens its window on
# the installed sample dictionary.
# Exits 77 (skipped, with the reason) when a tool it needs is missing; under CI (CI=true) that is a
# failure, since the install script should have brought the tool.
set -euo pipefail
build=$1 version=$2 caption=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/test_folder.sh"
source "$here/waiting.sh"
source "$here/xserver.sh"

require_tools cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli groff identify \
  Xvfb xdotool xprop dbus-run-session
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing "at-spi-bus-launcher (at-spi2-core)"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing "pyatspi (python3-pyatspi)"

new_test_folder

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/out/sarovin_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || fail "no $(basename "$deb"): $(ls "$work/out")"
dpkg-deb --info "$deb" control
for recommended in qt6-wayland speech-dispatcher speech-dispatcher-espeak-ng espeak-ng; do
  [[ ", $(dpkg-deb -f "$deb" Recommends), " == *", $recommended, "* ]] || fail "the package does not recommend $recommended"
  [[ ", $(dpkg-deb -f "$deb" Depends), " != *", $recommended"[,\ ]* ]] || fail "the package depends on $recommended"
done

echo "--- lintian"
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports an error"; }
grep -v "^running with root privileges" "$work/lintian.log" || echo "no tags"

root=$work/root
dpkg-deb -x "$deb" "$root"
entries=("$root"/usr/share/applications/*.desktop)
[[ ${#entries[@]} -eq 1 && -f ${entries[0]} ]] || fail "not one desktop entry: ${entries[*]}"
entry=${entries[0]}
id=$(basename "$entry" .desktop)
key() { sed -n "s/^$1=//p" "$entry"; }

echo "--- desktop entry and metainfo of $id"
desktop-file-validate "$entry" || fail "desktop-file-validate"
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launches no $id.desktop"
[[ $(key Icon) == "$id" ]] || fail "Icon=$(key Icon), not $id"

echo "--- icons"
for size in 16 32 48 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ $(identify -format %wx%h "$icon") == "${size}x${size}" ]] || fail "$icon is not $size px"
done
[[ -s $root/usr/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"

echo "--- manual pages"
for page in sarovin lexova-build; do
  warnings=$(zcat "$root/usr/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [[ -z "$warnings" ]] || fail "$page(1): $warnings"
done

echo "--- the program as the menu starts it"
exec_line=$(key Exec) path=$(key Path) wm_class=$(key StartupWMClass)
[[ "$exec_line" == "sarovin --user-dictionary" ]] || fail "Exec=$exec_line, not the program on the user's dictionary"
# A user without a dictionary of their own: the menu entry opens the bundled sample.
mkdir "$work/data-home"
export PROGRAM=$root/usr/bin/${exec_line%% *} OPTIONS=${exec_line#* } FOLDER=$root$path CAPTION=$caption \
  WM_CLASS=$wm_class PROBE=$here/installed_window.py LOG=$work/program.log HERE=$here XDG_DATA_HOME=$work/data-home
[[ -x "$PROGRAM" && -d "$FOLDER" ]] || fail "Exec=$exec_line or Path=$path is not in the package"
[[ $("$PROGRAM" --version) == "sarovin (Sarovin Dictionary) $version" ]] || fail "sarovin --version: $("$PROGRAM" --version)"
start_x_server "$work" || fail "no X server"
XVFB_LOG=$work/xvfb.log dbus-run-session -- "$here/with-accessibility-bus.sh" bash -c '
  set -euo pipefail
  source "$HERE/waiting.sh"
  # Each failure shows the error output of the program and the log of the X server.
  fail() { echo "FAILED: $*"; cat "$LOG" "$XVFB_LOG"; exit 1; }
  cd "$FOLDER"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$PROGRAM" $OPTIONS 2>"$LOG" &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  window=""
  has_window() { window=$(xdotool search --onlyvisible --pid $pid --name "." 2>/dev/null | head -n 1); [[ -n $window ]]; }
  await "a window on $DISPLAY" has_window
  /usr/bin/python3 "$PROBE" $pid "$FOLDER" 2>/dev/null || fail "the window does not show the installed sample"
  windows=$(xdotool search --onlyvisible --pid $pid --name "." | wc -l)
  [[ $windows -eq 1 ]] || fail "$windows windows (an error box?)"
  title=$(xdotool getwindowname "$window")
  [[ "$title" == "$CAPTION" ]] || fail "the window is titled \"$title\", not \"$CAPTION\""
  class=$(xprop -id "$window" WM_CLASS)
  [[ "$class" == *", \"$WM_CLASS\"" ]] || fail "$class, but StartupWMClass=$WM_CLASS"
  icons=$(xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)")
  [[ "$icons" == *"Icon (16 x 16)"* ]] || fail "no 16 x 16 window icon: $icons"
  echo "window \"$title\" on $DISPLAY, $class, in $FOLDER"
'
echo "package test passed: $(basename "$deb")"
