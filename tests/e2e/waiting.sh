# Sourced by the end-to-end tests: waiting for a condition, and the tools a test needs. Both fail
# through the test's own `fail`.

# await WHAT COMMAND...: runs the command until it succeeds, for at most 20 seconds.
await() {
  local what=$1 deadline=$((SECONDS + 20))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

# missing WHAT: something the test needs is not installed. That fails the test under CI, where the
# install script should have brought it, and skips it (77) elsewhere.
missing() {
  [[ ${CI:-} == true ]] && fail "$1 is not installed; scripts/install-deps.sh should have installed it"
  echo "SKIPPED: $1 is not installed; scripts/install-deps.sh installs it"
  exit 77
}

# require_tools TOOL...: each tool must be a command.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing "$tool"
  done
}
