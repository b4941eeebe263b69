#!/usr/bin/env bash
# Instructions per call of one function of a benchmark, counted by callgrind:
# steadier than times on a shared machine. Compare two counts taken the same way.
#   scripts/count-instructions.sh BENCH FILTER FUNCTION
#   scripts/count-instructions.sh bench_scene2_frame RawBulletStep MeasuredRawStep
# BENCH is a program of the release build's bench/ (SWISH_BENCH_BUILD, as for
# scripts/bench.sh); FILTER picks its benchmark; FUNCTION is the name of the
# function that runs one measured step.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { echo "usage: $0 BENCH FILTER FUNCTION" >&2; exit 2; }
bench="$1" filter="$2" function="$3"
build="${SWISH_BENCH_BUILD:-build/release}"

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target "$bench" >/dev/null
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="*${function}*" \
  "$build/bench/$bench" --benchmark_filter="$filter" --benchmark_min_time=0.2 >/dev/null 2>&1
awk -v pattern="$function" '
  /^(fn|cfn)=\([0-9]+\)/ {
    id = $1; sub(/^c?fn=/, "", id)
    name = substr($0, index($0, ")") + 2)
    if (name != "") names[id] = name
    current = ($1 ~ /^cfn=/) ? names[id] : ""
    next
  }
  /^calls=/ && current ~ pattern { split($1, c, "="); calls += c[2] }
  /^summary:/ { total = $2 }
  END {
    if (calls == 0) { print "no calls of " pattern > "/dev/stderr"; exit 1 }
    printf "%s: %d calls, %.0f instructions per call\n", pattern, calls, total / calls
  }' "$out"
