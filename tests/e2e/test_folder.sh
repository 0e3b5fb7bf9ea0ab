# Sourced by the end-to-end tests: the test's own folder, the program run in it, and the test's end.
# new_test_folder makes the folder ($work); when the script exits, whatever the test started ends
# (the program in $pid, the window manager's process group in $manager_group, the compositor, the
# X server in $X_SERVER) and the folder goes, without changing the script's exit status: its
# pictures and logs are kept first when the test failed, or always when SAROVIN_E2E_KEEP names a
# folder to keep them in. fail ends the test with its message and the last lines of the logs in the
# folder.

new_test_folder() {
  work=$(mktemp -d)
  pid="" manager="" manager_group="" X_SERVER=""
  trap end_test EXIT
}

end_test() {
  local status=$?
  [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
  if [[ -n $manager_group ]]; then
    kill -- -"$manager_group" 2>/dev/null || true
    timeout 5 sh -c 'while pgrep -g "$0" >/dev/null; do sleep 0.05; done' "$manager_group" || true
  fi
  [[ $(type -t end_compositor) != function ]] || end_compositor
  [[ -z $X_SERVER ]] || kill "$X_SERVER" 2>/dev/null || true
  # A test that fails ends with status 1, one that is skipped with 77.
  [[ $status != 1 && -z ${SAROVIN_E2E_KEEP:-} ]] || keep_test_folder
  rm -rf "$work"
}

# Copies the test folder's pictures and logs to SAROVIN_E2E_KEEP (or, for a failed test, to
# e2e-kept/ in the folder the test runs in: build/tests/e2e under CTest), in a folder named after
# the test and its mode.
keep_test_folder() {
  local keep
  keep=${SAROVIN_E2E_KEEP:-$PWD/e2e-kept}/$(basename "$0" .sh)${mode:+-$mode}-$(date +%H%M%S)
  mkdir -p "$keep"
  (cd "$work" && find . -type f \( -name '*.png' -o -name '*.log' -o -name stderr -o -name '*.txt' \) \
    -exec cp --parents {} "$keep" \;)
  echo "The test's pictures and logs are kept in $keep"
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
