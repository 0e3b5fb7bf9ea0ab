# Sourced by the end-to-end tests. start_x_server FOLDER starts a virtual X server of the test's own
# and exports DISPLAY; X_SERVER holds its process id.
# The server picks a free display itself: `xvfb-run -a` can choose a display that a test starting at
# the same moment chooses too. And it never resets: by default an X server starts afresh whenever
# its last client leaves, and a client that connects meanwhile (the program, right after a helper
# such as the accessibility bus launcher has let go) is refused.
source "$(dirname "${BASH_SOURCE[0]}")/test_folder.sh"
source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

start_x_server() {
  local folder=$1 start=$EPOCHREALTIME
  Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH:-1024}x${SCREEN_HEIGHT:-768}x24" -nolisten tcp -noreset \
    3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  X_SERVER=$!
  until [[ -s $folder/display ]]; do
    if (($(elapsed_ms "$start") > SAROVIN_E2E_DEADLINE * 1000)) || ! kill -0 "$X_SERVER" 2>/dev/null; then
      echo "the X server did not start:"
      cat "$folder/xvfb.log"
      return 1
    fi
    sleep 0.02
  done
  export DISPLAY=:$(cat "$folder/display")
}

# start_x_server_in_new_folder: the test's own folder (new_test_folder) and an X server started there.
start_x_server_in_new_folder() {
  new_test_folder
  start_x_server "$work"
}
