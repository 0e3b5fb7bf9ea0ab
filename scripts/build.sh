#!/usr/bin/env bash
# Configures and builds one of the builds of CMakePresets.json (default: plain, into build/),
# passing extra CMake options on.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-plain}
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
