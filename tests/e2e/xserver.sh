# Sourced by the end-to-end tests. start_x_server FOLDER starts a virtual X server of the test's own
# and exports DISPLAY; X_SERVER holds its process id.
# Tests run side by side, and an X server that is ending gives up its display number before it has
# removed its sockets: a server started on that number at that moment can be left unreachable. So
# each server takes a number picked at random from a wide range, and a server that is not
# reachable once ready is ended and another started.
start_x_server() {
  local folder=$1 attempt number deadline
  for attempt in 1 2 3 4 5; do
    number=$((100 + RANDOM % 30000))
    : >"$folder/display"
    Xvfb ":$number" -displayfd 3 -screen 0 "${SCREEN_WIDTH:-1024}x${SCREEN_HEIGHT:-768}x24" -nolisten tcp \
      3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    X_SERVER=$!
    deadline=$((SECONDS + 20))
    until [[ -s $folder/display ]] || ! kill -0 "$X_SERVER" 2>/dev/null || ((SECONDS >= deadline)); do
      sleep 0.02
    done
    if [[ -s $folder/display ]] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=:$number
      return 0
    fi
    kill "$X_SERVER" 2>/dev/null || true
    wait "$X_SERVER" 2>/dev/null || true
  done
  echo "no X server could be started:"
  cat "$folder/xvfb.log"
  return 1
}
