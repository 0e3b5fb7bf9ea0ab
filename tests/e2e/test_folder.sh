# Sourced by the end-to-end tests: the test's own folder, the program run in it, and the test's end.
# new_test_folder makes the folder ($work); when the script exits, whatever the test started ends
# (the program in $pid, the window manager in $manager, the compositor, the X server in $X_SERVER)
# and the folder goes, without changing the script's exit status. fail ends the test with its
# message and the last lines of the logs in the folder.

new_test_folder() {
  work=$(mktemp -d)
  pid="" manager="" X_SERVER=""
  trap end_test EXIT
}

end_test() {
  [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
  if [[ -n $manager ]]; then
    kill "$manager" 2>/dev/null || true
    # The window manager's session bus goes once the window manager has gone.
    timeout 5 tail --pid="$manager" -f /dev/null || true
  fi
  [[ $(type -t end_compositor) != function ]] || end_compositor
  [[ -z $X_SERVER ]] || kill "$X_SERVER" 2>/dev/null || true
  rm -rf "$work"
}

# fail MESSAGE: the test's failure, named with its mode (bare, a window manager, a compositor) if it
# has one.
fail() {
  echo "FAILED${mode:+ ($mode)}: $*"
  local log
  if [[ -n ${work:-} ]]; then
    for log in "$work/stderr" "$work/wm.log" "$work/compositor.log"; do
      # Without the Wayland requests that a native program logs, each a line starting with "[".
      [[ ! -s $log ]] || { grep -v '^\[' "$log" || true; } | tail -n 20
    done
  fi
  exit 1
}

# start_program FILE... [-- ENV-ARGUMENT...]: starts the program ($program) in $work/data, where the
# named files of the dictionary folder ($data) are copied first, through env with the arguments
# given (NAME=VALUE, -u NAME). Its error output goes to $work/stderr, its process id to pid.
start_program() {
  local files=() file
  while (($#)) && [[ $1 != -- ]]; do
    files+=("$1")
    shift
  done
  (($# == 0)) || shift
  mkdir -p "$work/data"
  for file in "${files[@]}"; do cp "$data/$file" "$work/data"; done
  (cd "$work/data" && exec env "$@" "$program") 2>"$work/stderr" &
  pid=$!
}
