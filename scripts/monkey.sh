#!/usr/bin/env bash
# The monkey's long run, for before a release: seeds from 1000 on, two at a
# time, each played for 600 game seconds from the cover, until the hours are
# up. Every finding's script goes to build/monkey/RUN/, and the first finding
# of each invariant that is not a known fault is shrunk to its shortest script.
# The run ends with the coverage table and the invariants' summary.
#   scripts/monkey.sh [--hours H] [--jobs N] [--seconds S] [--first SEED] [--asan]
# --asan plays the sanitizer build (several times slower) instead of the
# release build. Exit status 1 when anything but a known fault broke.
set -euo pipefail
cd "$(dirname "$0")/.."

hours=1 jobs=2 seconds=600 first=1000 preset=ci
while [ $# -gt 0 ]; do
  case "$1" in
    --hours) hours="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --first) first="$2"; shift 2 ;;
    --asan) preset=asan; shift ;;
    *) echo "monkey.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target swish_monkey >/dev/null
if [ "$preset" = asan ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$PWD/tests/quality/lsan.supp"
fi
out="build/monkey/$(date +%Y%m%d-%H%M%S)"
mkdir -p "$out"
echo "monkey.sh: $hours h, $jobs at a time, $seconds game s a seed from seed $first; findings in $out"
"build/$preset/tools/monkey/swish_monkey" --seed "$first" --hours "$hours" --seconds "$seconds" \
  --jobs "$jobs" --out "$out" --shrink --known tools/monkey/known-faults.txt | tee "$out/report.txt"
