#!/usr/bin/env bash
# Builds into build/ and prints every benchmark figure: the median of a path of the program beside
# the median of a naive baseline measured in the same run, and their ratio. Arguments go on to the
# Google Benchmark program, for example --benchmark_filter=store.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh benchmarks
./scripts/build.sh program -DSAROVIN_BUILD_BENCHMARKS=ON
cmake --build build -j"$(nproc)" --target bench_sarovin bench_startup_rss

export QT_QPA_PLATFORM=offscreen
# Without a runtime folder Qt warns in every process; give it a private one.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
# The offscreen platform warns on every window it shows, and twice on every popup it opens.
quiet() { "$@" 2> >(grep -v -e 'does not support propagateSizeHints' -e 'does not support raise' \
  -e 'does not support grabbing the keyboard' >&2); }

echo "$(nproc) cores; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Repetitions of all figures interleave at random, so a change in the machine's load falls on
# both halves of a figure alike; the medians drop the outliers.
quiet build/bench/bench_sarovin build/dictionary build/bench-data \
  --benchmark_repetitions=9 --benchmark_min_time=0.05 --benchmark_enable_random_interleaving=true "$@"
# The growth figures' dictionaries, which bench_sarovin has written by now.
large_folders=()
IFS=, read -ra sizes <<<"${SAROVIN_BENCH_SIZES:-2000000}"
for size in "${sizes[@]}"; do large_folders+=("build/bench-data/real-words-$size"); done
quiet build/bench/bench_startup_rss build/dictionary "${large_folders[@]}"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
