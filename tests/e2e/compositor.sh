# Sourced by the end-to-end tests that run the program under a headless Wayland compositor:
# mutter (GNOME's, with XWayland), kwin_wayland (KDE's, with XWayland) or sway (a tiling one).
# start_compositor NAME [SWAY-SCALE] starts it in a runtime folder, session bus and settings of the
# test's own, and exports WAYLAND_DISPLAY (and DISPLAY for XWayland) for the steps that follow;
# COMPOSITOR holds the process to watch and end. A compositor that is not installed fails the test
# under CI and skips it (77) elsewhere. OUTPUT_WIDTH and OUTPUT_HEIGHT, set before, size its output
# in device pixels. Needs `work` (a folder of the test's own) and `fail`.

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

OUTPUT_WIDTH=${OUTPUT_WIDTH:-1280} OUTPUT_HEIGHT=${OUTPUT_HEIGHT:-1024}
COMPOSITOR="" COMPOSITOR_CHILD=""

compositor_runs() { [[ -n $COMPOSITOR ]] && kill -0 "$COMPOSITOR" 2>/dev/null; }

end_compositor() {
  [[ -n $COMPOSITOR ]] || return 0
  # The compositor's session bus and its XWayland server end with it.
  [[ -z $COMPOSITOR_CHILD ]] || kill "$COMPOSITOR_CHILD" 2>/dev/null || true
  kill "$COMPOSITOR" 2>/dev/null || true
  timeout 5 tail --pid="$COMPOSITOR" -f /dev/null || true
  COMPOSITOR=""
}

# Reads what the compositor told the application it started: its displays and session bus.
take_environment() {
  local file=$1
  await "the compositor to start" test -s "$file"
  WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$file")
  DISPLAY=$(sed -n 's/^DISPLAY=//p' "$file")
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p' "$file")
  XAUTHORITY=$(sed -n 's/^XAUTHORITY=//p' "$file")
  export WAYLAND_DISPLAY DISPLAY DBUS_SESSION_BUS_ADDRESS XAUTHORITY
}

start_compositor() {
  local name=$1 scale=${2:-1}
  runtime=$work/runtime
  mkdir -p "$runtime" "$work/home"
  chmod 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  unset DISPLAY WAYLAND_DISPLAY
  # What the compositor starts once it is ready: a note of its environment, then a wait.
  local note=$runtime/note.sh
  printf '#!/bin/sh
echo $$ >%s/child.pid
env >%s/environment.tmp
mv %s/environment.tmp %s/environment
exec sleep 600
' \
    "$runtime" "$runtime" "$runtime" "$runtime" >"$note"
  chmod 755 "$note"
  case $name in
    mutter)
      require_tools mutter Xwayland dbus-run-session
      HOME=$work/home GSETTINGS_BACKEND=memory dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' \
        "$runtime/compositor.pid" mutter --wayland --headless --virtual-monitor "${OUTPUT_WIDTH}x$OUTPUT_HEIGHT" \
        --wayland-display sarovin-test -- "$note" >"$work/compositor.log" 2>&1 &
      ;;
    kwin)
      require_tools kwin_wayland Xwayland dbus-run-session
      # A container does not allow the file capability of the installed binary (it then refuses to
      # start): a copy without it runs. Fake input and window management are KWin's restricted
      # protocols, which it grants without checks here.
      cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
      HOME=$work/home KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=wayland \
        dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$runtime/compositor.pid" \
        "$work/kwin_wayland" --virtual --xwayland --no-lockscreen --width "$OUTPUT_WIDTH" --height "$OUTPUT_HEIGHT" \
        --socket sarovin-test "$note" >"$work/compositor.log" 2>&1 &
      ;;
    sway)
      require_tools sway swaymsg setpriv
      # sway refuses to run as root: it runs as the unprivileged user nobody, in a runtime folder
      # of its own (the test's folder lets it pass); the program and the tools, as root, may still
      # reach its sockets.
      chmod 711 "$work"
      chown nobody "$runtime"
      printf 'output HEADLESS-1 resolution %dx%d scale %s\nxwayland disable\nexec %s\n' \
        "$OUTPUT_WIDTH" "$OUTPUT_HEIGHT" "$scale" "$note" >"$runtime/sway.conf"
      chown nobody "$runtime/sway.conf"
      env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman setpriv --reuid=nobody --regid=nogroup --clear-groups \
        sh -c 'echo $$ >"$0"; exec sway -c "$1"' "$runtime/compositor.pid" "$runtime/sway.conf" \
        >"$work/compositor.log" 2>&1 &
      ;;
    *) fail "unknown compositor $name" ;;
  esac
  await "$name to start" test -s "$runtime/compositor.pid"
  COMPOSITOR=$(cat "$runtime/compositor.pid")
  take_environment "$runtime/environment"
  COMPOSITOR_CHILD=$(cat "$runtime/child.pid")
}

# sway's windows, one a line: the application id, the place of the window's tile (rect: x y), the
# window's place and size in its tile (window_rect: x y width height) and the size its client gave
# it (geometry: width height); in logical pixels.
sway_windows() {
  swaymsg -s "$runtime"/sway-ipc.*.sock -t get_tree -r | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id"):
        r, w, g = node["rect"], node["window_rect"], node["geometry"]
        print(node["app_id"], r["x"], r["y"], w["x"], w["y"], w["width"], w["height"], g["width"], g["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
