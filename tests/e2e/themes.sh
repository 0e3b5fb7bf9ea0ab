#!/usr/bin/env bash
# Every text of the window readable under a desktop theme: the program started under the theme,
# photographed at start-up, after a key click, with the history list opened and a row of it under
# the pointer, with a saved headword chosen, with the about box and with a start-up error box; in
# each photograph every text is measured against its ground by the WCAG contrast ratio, which must
# be at least 4.5 : 1; a disabled key's letter must still read (2 : 1) at no more than half the
# contrast of an enabled one's, and each button's caption must keep clear of its frame. Under KDE's
# colour scheme, the desktop also switches from Breeze to Breeze Dark while the window is open: the
# window must then look as it does when started under Breeze Dark, with no colour left of the old
# scheme.
# Every figure measured is printed; a failure names the theme, the text, its two colours and their
# ratio. SAROVIN_E2E_KEEP=FOLDER keeps the photographs there (README.md).
# Usage: themes.sh PROGRAM DATA-FOLDER CLOSE-WINDOW fusion|breeze-dark|gtk-adwaita|gtk-adwaita-dark|
#                  gtk-high-contrast|gtk-high-contrast-inverse|adwaita-qt|adwaita-qt-dark
set -euo pipefail
source "$(dirname "$0")/desktop.sh"
# A D-Bus session of the test's own: the desktop's settings signal below must reach this program
# alone, not the programs of the desktop the test runs on.
if [[ ${THEMES_SESSION_BUS:-} != own ]]; then
  require_tools dbus-run-session
  THEMES_SESSION_BUS=own exec dbus-run-session -- "$0" "$@"
fi
require_tools xdotool import compare python3
on_desktop "$1" "$2" "$3" bare
mode=$4
readonly CONTRAST=$(dirname "$0")/contrast.py CLEARANCE=$(dirname "$0")/clearance.py READABLE=4.5

# The theme's environment: every setting that picks a theme is cleared, then the theme's own set.
# GTK's accessibility bridge, which would start the accessibility bus in the test's session, is not
# needed.
environment=(-u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u GTK_THEME -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION
  -u KDE_SESSION_VERSION "XDG_CONFIG_HOME=$work/config" NO_AT_BRIDGE=1)
mkdir -p "$work/config"
require_package() { [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]] || missing "$1"; }
# kde_colours SCHEME: the KDE colour scheme as the desktop's settings.
kde_colours() { cp "/usr/share/color-schemes/$1.colors" "$work/config/kdeglobals"; }
case $mode in
  fusion) environment+=(QT_STYLE_OVERRIDE=Fusion) ;;
  breeze-dark)
    require_package kde-style-breeze  # the colour schemes
    require_tools gdbus
    kde_colours BreezeDark
    environment+=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5)
    ;;
  gtk-*)
    require_package qt6-gtk-platformtheme
    require_package gnome-themes-extra
    declare -A GTK_THEMES=([gtk-adwaita]=Adwaita [gtk-adwaita-dark]=Adwaita:dark [gtk-high-contrast]=HighContrast
      [gtk-high-contrast-inverse]=HighContrastInverse)
    [[ -n ${GTK_THEMES[$mode]:-} ]] || fail "unknown theme $mode"
    environment+=(QT_QPA_PLATFORMTHEME=gtk3 "GTK_THEME=${GTK_THEMES[$mode]}")
    ;;
  adwaita-qt) require_package adwaita-qt6 && environment+=(QT_STYLE_OVERRIDE=Adwaita) ;;
  adwaita-qt-dark) require_package adwaita-qt6 && environment+=(QT_STYLE_OVERRIDE=Adwaita-Dark) ;;
  *) fail "unknown theme $mode" ;;
esac

# shoot NAME: a photograph of the screen, $work/NAME.png.
shoot() { import -window root "$work/$1.png"; }

# pair SHOT X Y WIDTH HEIGHT: the region's ground and text colours and their ratio, on the screen.
pair() { python3 "$CONTRAST" "$work/$1.png" "$2" "$3" "$4" "$5"; }

# has_text SHOT X Y WIDTH HEIGHT: whether a freshly taken photograph shows something on the
# region's ground.
has_text() {
  shoot "$1"
  local ratio
  read -r _ _ ratio < <(pair "$@")
  awk -v r="$ratio" 'BEGIN { exit !(r > 1.05) }'
}

# changed SHOT BEFORE X Y WIDTH HEIGHT: whether a freshly taken photograph differs from an earlier
# one in the region.
changed() {
  shoot "$1"
  local crop="$5x$6+$3+$4" differing
  convert "$work/$1.png" -crop "$crop" +repage "$work/now.png"
  convert "$work/$2.png" -crop "$crop" +repage "$work/before.png"
  differing=$(compare -metric AE "$work/now.png" "$work/before.png" null: 2>&1 || true)
  [[ $differing != 0 ]]
}

# settled SHOT X Y WIDTH HEIGHT: whether the region shows the same in a fresh photograph as in the
# last one.
settled() {
  cp "$work/$1.png" "$work/$1-last.png"
  ! changed "$1" "$1-last" "${@:2}"
}

# record TEXT SHOT X Y WIDTH HEIGHT: the text's two colours and their ratio, printed and kept in
# $measured.
failures=()
measured=$work/measured
record() {
  local text=$1 ground ink ratio
  shift
  read -r ground ink ratio < <(pair "$@")
  echo "$mode: $text: $ink on $ground, $ratio : 1"
  printf '%s\t%s\t%s\t%s\n' "$text" "$ground" "$ink" "$ratio" >>"$measured"
}

# measured TEXT ground|ink|ratio: what was last measured of the text.
measured() {
  awk -F '\t' -v t="$1" -v f="$2" '$1 == t { r = f == "ground" ? $2 : f == "ink" ? $3 : $4 } END { print r }' "$measured"
}

# measure TEXT SHOT X Y WIDTH HEIGHT: records the text, which must read.
measure() {
  record "$@"
  local ratio
  ratio=$(measured "$1" ratio)
  awk -v r="$ratio" -v min="$READABLE" 'BEGIN { exit !(r >= min) }' ||
    failures+=("$1: $(measured "$1" ink) on $(measured "$1" ground), contrast $ratio : 1, less than $READABLE : 1")
}

# told_apart ENABLED DISABLED: a disabled key's letter still reads (at least 2 : 1 on its face),
# and an enabled one has at least twice its contrast, so that the two states show at a glance.
told_apart() {
  local enabled disabled
  enabled=$(measured "$1" ratio) disabled=$(measured "$2" ratio)
  awk -v d="$disabled" 'BEGIN { exit !(d >= 2) }' ||
    failures+=("$2 ($disabled : 1) does not read: less than 2 : 1")
  awk -v e="$enabled" -v d="$disabled" 'BEGIN { exit !(e >= 2 * d) }' ||
    failures+=("$2 ($disabled : 1) is not told apart from $1 ($enabled : 1): less than 2 : 1 apart")
}

# clear_of_frame CAPTION SHOT X Y WIDTH HEIGHT: the caption of the control in the region keeps a
# bare column of its face between its strokes and the frame on each side.
clear_of_frame() {
  local caption=$1 left right
  shift
  read -r left right < <(python3 "$CLEARANCE" "$work/$1.png" "${@:2}") ||
    { failures+=("$caption: no caption shows"); return; }
  echo "$mode: $caption: $left and $right bare columns to the frame"
  ((left >= 1 && right >= 1)) || failures+=("$caption touches its frame: $left and $right bare columns to it")
}

# near COLOUR COLOUR: whether two colours (#rrggbb) are the same within a few steps a channel.
near() {
  local i difference
  for i in 1 3 5; do
    difference=$((16#${1:i:2} - 16#${2:i:2}))
    ((difference <= 8 && difference >= -8)) || return 1
  done
}

# The design's places of the window's controls, in the client area below the menu bar: each text's
# region, inside the control's frame.
client() { echo $((window_x + $1)) $((window_y + menu + $2)) "$3" "$4"; }
key_face() { client $(($1 + 2)) $(($2 + 2)) 24 24; }

# A start-up error box: its text, right of its icon and above its button.
start_program allindex.idx -- "${environment[@]}"
await "the error box" has_window "$BOX_CAPTION"
box=$(find_window "$BOX_CAPTION")
read -r x y width height < <(client_geometry "$box")
error_text="$((x + width / 5)) $y $((width - width / 5)) $((height / 2))"
await "the error box's text" has_text error $error_text
measure "error box" error $error_text
xdotool key Return
await "the window" has_window "$WINDOW_CAPTION"
close_and_expect_clean_exit "$(find_window "$WINDOW_CAPTION")"

# show_window: starts the program with both files under the theme's environment and waits for its
# window to take the keyboard and show the entry; sets window, window_x, window_y, menu.
show_window() {
  start_program allindex.idx lexova.dtb -- "${environment[@]}"
  await "the window" has_window "$WINDOW_CAPTION"
  window=$(find_window "$WINDOW_CAPTION")
  window_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
  await "the window to take the keyboard" window_focused
  local height
  read -r window_x window_y _ height < <(client_geometry "$window")
  menu=$((height - CLIENT_HEIGHT))
  xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
  await "the meaning" has_text start $(client 20 344 620 140)
}

# The texts that show at start-up: the menu, the list's header, its selected first row and a row
# below it, the entry panel's caption, the headword, the meaning, a button, an enabled and a
# disabled key (ก and ๑).
measure_start_up() {
  measure "menu" start $((window_x + 4)) $((window_y + 2)) 100 $((menu - 4))
  measure "list header" start $(client 10 66 150 17)
  measure "selected list row" start $(client 10 87 150 17)
  measure "list row" start $(client 10 108 150 17)
  measure "entry panel caption" start $(client 12 287 70 11)
  measure "headword box" start $(client 20 309 180 20)
  measure "meaning box" start $(client 20 344 620 140)
  measure "button caption" start $(client 36 24 160 22)
  measure "enabled key" start $(key_face 246 78)
  record "disabled key" start $(key_face 598 78)
  record "disabled picture key at start-up" start $(key_face 278 238)
}

show_window
measure_start_up
told_apart "enabled key" "disabled key"

# A click on ก: it is the search text, and the marks that can follow it are enabled (sara i), the
# others stay disabled (sara ue).
xdotool mousemove $((window_x + 260)) $((window_y + menu + 92)) click 1
xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
await "the search text" has_text typed $(client 236 25 140 20)
await "sara i to be enabled" changed typed start $(key_face 278 238)
measure "search box" typed $(client 236 25 140 20)
measure "enabled picture key" typed $(key_face 278 238)
record "disabled picture key" typed $(key_face 342 238)
told_apart "enabled picture key" "disabled picture key"
# The buttons' captions, every button enabled now, inside their frames.
clear_of_frame "ค้นหาคำศัพท์ที่ใกล้เคียง" typed $(client 32 20 169 30)
clear_of_frame "ค้นหาคำ" typed $(client 390 22 68 30)
clear_of_frame "ลบ 1 ตัวอักษร" typed $(client 465 22 99 30)
clear_of_frame "ลบทั้งหมด" typed $(client 572 22 80 30)
clear_of_frame "บันทึกศัพท์" typed $(client 423 306 85 28)

# Two saved headwords: the first entry of ก, then that of the third row.
click_at() { xdotool mousemove $((window_x + $1)) $((window_y + menu + $2)) click 1; }
click_at 457 320  # Button3
click_at 60 140   # the list's third row
click_at 457 320

# The opened history list, its first row under the pointer.
visible_windows() { xdotool search --onlyvisible --classname '^sarovin$' 2>/dev/null | wc -l; }
windows=$(visible_windows)
click_at 320 319  # HistoryL
list_open() { (($(visible_windows) > windows)); }
await "the history list to open" list_open
popup=$(xdotool search --onlyvisible --classname '^sarovin$' | grep -vx "$window" | head -n 1)
read -r x y width _ < <(client_geometry "$popup")
first_row="$((x + 4)) $((y + 3)) $((width - 8)) 15"
second_row="$((x + 4)) $((y + 23)) $((width - 8)) 15"
await "the history list's rows" has_text opened $second_row
# The list may still be opening, drawn part by part.
await "the history list to settle" settled opened $x $y "$width" 45
# The pointer comes in over the second row and stops on the first.
xdotool mousemove $((x + width / 2)) $((y + 30)) mousemove $((x + width / 2)) $((y + 10))
await "the row under the pointer to be highlighted" changed highlighted opened $first_row
measure "history list row" highlighted $second_row
measure "history list row under the pointer" highlighted $first_row

# The chosen headword in the closed box.
xdotool click 1
list_closed() { (($(visible_windows) == windows)); }
await "the history list to close" list_closed
xdotool mousemove $((SCREEN_WIDTH - 1)) $((SCREEN_HEIGHT - 1))
await "the chosen headword" has_text chosen $(client 236 309 140 20)
measure "history box" chosen $(client 236 309 140 20)
near "$(measured "history box" ground)" "$(measured "headword box" ground)" ||
  failures+=("the history box's ground, $(measured "history box" ground), is not the headword box's, $(measured "headword box" ground)")

# The about box: its text, above its button.
xdotool mousemove $((window_x + 30)) $((window_y + menu / 2)) click 1
await "the about box" has_window "$BOX_CAPTION"
read -r x y width height < <(client_geometry "$(find_window "$BOX_CAPTION")")
await "the about box's text" has_text about $x $y "$width" $((height / 2))
measure "about box" about $x $y "$width" $((height / 2))
xdotool key Escape
await "the about box to close" has_no_window "$BOX_CAPTION"
close_and_expect_clean_exit "$window"

# KDE's colours switched from Breeze to Breeze Dark while the window is open, announced as the
# desktop's settings service announces it: every text at start-up must show the colours it shows
# when started under Breeze Dark.
if [[ $mode == breeze-dark ]]; then
  started=$work/measured-started
  mv "$measured" "$started"
  kde_colours BreezeLight
  show_window
  cp "$work/start.png" "$work/light.png"
  kde_colours BreezeDark
  gdbus emit --session --object-path /org/freedesktop/portal/desktop \
    --signal org.freedesktop.portal.Settings.SettingChanged org.kde.kdeglobals.General ColorScheme '<"BreezeDark">' \
    >/dev/null
  # The whole window is repainted at once.
  await "the window to change its colours" changed start light $(client 20 344 620 140)
  mode=breeze-light-to-dark measure_start_up
  # Each text in the colours of the start under Breeze Dark.
  while IFS=$'\t' read -r text ground ink _; do
    IFS=$'\t' read -r _ was_ground was_ink _ < <(awk -F '\t' -v t="$text" '$1 == t' "$started")
    near "$ground" "$was_ground" && near "$ink" "$was_ink" ||
      failures+=("after the switch to Breeze Dark, $text: $ink on $ground; started under it: $was_ink on $was_ground")
  done <"$measured"
  close_and_expect_clean_exit "$window"
fi

((${#failures[@]} == 0)) || fail "$(printf '%s\n' "${failures[@]}")"
echo "themes test passed ($mode)"
