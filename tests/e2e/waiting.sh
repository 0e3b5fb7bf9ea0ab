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

# A tool that is not installed fails the test under CI and skips it (77) elsewhere.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    [[ ${CI:-} == true ]] && fail "$tool is not installed"
    echo "SKIPPED: $tool is not installed; scripts/install-deps.sh installs it"
    exit 77
  done
}
