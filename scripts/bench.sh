#!/usr/bin/env bash
# Builds the benchmarks (bench/, one program per file) in the release build and
# runs every one of them (bench_startup starts the swish binary, so that is built
# too). Extra arguments go to each program, e.g.
#   scripts/bench.sh --benchmark_filter=Physics --benchmark_repetitions=5
# Figures depend on the machine: they are read, not asserted.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${SWISH_BENCH_BUILD:-build/release}"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target bench/all swish -j "$jobs" >/dev/null
status=0
# The programs of today's sources: a benchmark whose file is gone may still
# have a binary in the build folder, and is not run.
for src in bench/*.cpp; do
  bin="$build/bench/bench_$(basename "$src" .cpp)"
  echo "== $(basename "$bin")"
  "$bin" "$@" || status=1
done
exit "$status"
