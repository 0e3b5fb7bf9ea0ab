#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs each for a bounded time: 60 seconds, or the seconds given as the argument.
# Inputs the fuzzer finds go to build-fuzz/corpus/<target>/ (kept between runs); the seeds in
# fuzz/corpus/<target>/ are only read. A crash stops with its input in build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
targets=(index_loader prefix_refresh near_match glossary csv first_record stardict dictd)

./scripts/install-deps.sh fuzz
./scripts/build.sh fuzz

export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
failed=()
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target crashes=build-fuzz/crashes/$target
  mkdir -p "$corpus" "$crashes"
  log=build-fuzz/$target.log
  echo "== $target: ${seconds} s"
  # -timeout: one input taking 10 s counts as a hang.
  if build-fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done' "$log" | tail -n 1
  else
    failed+=("$target")
    tail -n 40 "$log"
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found a fault in: ${failed[*]} (inputs in build-fuzz/crashes/)"
  exit 1
fi
echo "fuzzing found nothing"
