# Sourced by the end-to-end tests: waiting for a condition, and the tools a test needs. Both fail
# through the test's own `fail`.

# How long any one wait of a test may take, in seconds. A wait ends as soon as its condition holds
# (usually in well under a second); this is only how long a test goes on hoping. The slowest waits
# measured, with a busy process on every core or on two cores, took up to 5 s (the first headword
# heard, after the speech service's list of voices) and 3 s (Orca's start); on a freshly installed
# machine, with every cache cold, a compositing window manager's repaint took more than 5 s
# (tests/e2e/README.md). The deadline is many times that. The Python parts of the tests read the
# same value from the environment.
export SAROVIN_E2E_DEADLINE=${SAROVIN_E2E_DEADLINE:-60}

# await WHAT COMMAND...: runs the command until it succeeds, for at most SAROVIN_E2E_DEADLINE
# seconds. A condition may set `seen` to what it found, which a failure then reports. With
# SAROVIN_E2E_WAIT_LOG set to a file, each wait's duration is added to it.
await() {
  local what=$1 start=$EPOCHREALTIME
  shift
  seen=""
  until "$@"; do
    if (($(elapsed_ms "$start") > SAROVIN_E2E_DEADLINE * 1000)); then
      fail "timed out after $SAROVIN_E2E_DEADLINE s waiting for $what${seen:+; last seen: $seen}"
    fi
    sleep 0.02
  done
  [[ -z ${SAROVIN_E2E_WAIT_LOG:-} ]] ||
    printf '%6d ms  %s: %s\n' "$(elapsed_ms "$start")" "${mode:-$(basename "$0" .sh)}" "$what" >>"$SAROVIN_E2E_WAIT_LOG"
}

# holds_for MILLISECONDS COMMAND...: whether the command succeeds throughout the time given,
# checked again and again.
holds_for() {
  local milliseconds=$1 start=$EPOCHREALTIME
  shift
  while (($(elapsed_ms "$start") < milliseconds)); do
    "$@" || return 1
    sleep 0.02
  done
}

# hold_for MILLISECONDS WHAT COMMAND...: the command must succeed throughout the time given: for
# a change that must not come, such as a window moving after it showed. WHAT says what came
# instead.
hold_for() {
  local milliseconds=$1 what=$2
  shift 2
  seen=""
  holds_for "$milliseconds" "$@" || fail "$what${seen:+: $seen}"
}

# Milliseconds since a time read from EPOCHREALTIME.
elapsed_ms() {
  local now=$EPOCHREALTIME
  # EPOCHREALTIME writes the locale's decimal separator.
  echo $(((${now//[.,]/} - ${1//[.,]/}) / 1000))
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
