#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# With --sanitize, the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/; any report fails its test.
set -euo pipefail
cd "$(dirname "$0")"

dir=build
options=()
if [[ ${1:-} == --sanitize ]]; then
  dir=build-sanitize
  # No optimisation and line tables only: half the compile time of an optimised build with full
  # debug information, and stack traces still carry file and line.
  options=(-DSAROVIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1)
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
  # Only leaks inside system libraries are suppressed, each one named in the file.
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1
fi

./scripts/install-deps.sh
./scripts/build.sh "$dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
