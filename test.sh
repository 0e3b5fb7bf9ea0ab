#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With --sanitize, the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/; any report fails its test.
set -euo pipefail
cd "$(dirname "$0")"

preset=plain
[[ ${1:-} == --sanitize ]] && preset=sanitize

./scripts/install-deps.sh tests
./scripts/build.sh "$preset"
ctest --preset "$preset" -j"$(nproc)"
