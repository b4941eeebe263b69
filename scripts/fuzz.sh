#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, the `fuzz` preset) and runs each one for
# SECONDS (default 60) from its seeds in fuzz/corpus/NAME/.
#   scripts/fuzz.sh [SECONDS] [NAME...]
# An input that crashes, trips a sanitizer or a reader's check, runs longer than
# FUZZ_TIMEOUT seconds (default 5) or makes the process grow past FUZZ_RSS_MB
# (default 1024 MB; one allocation past FUZZ_MALLOC_MB, default 64 MB) fails the
# run; it is saved under BUILD/fuzz-artifacts/ and the script exits non-zero.
# What a run discovers goes to BUILD/fuzz-corpus/NAME/, never into the repo.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
build="${SWISH_FUZZ_BUILD:-build/fuzz}"
jobs="$(nproc 2>/dev/null || echo 2)"
timeout_s="${FUZZ_TIMEOUT:-5}"
rss_mb="${FUZZ_RSS_MB:-1024}"
malloc_mb="${FUZZ_MALLOC_MB:-64}"
max_len="${FUZZ_MAX_LEN:-8192}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz/all -j "$jobs" >/dev/null

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

mkdir -p "$build/fuzz-artifacts"
failed=()
summary=()
for name in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$name"
  if [ ! -x "$bin" ]; then
    echo "fuzz: no target fuzz_$name" >&2
    failed+=("$name")
    continue
  fi
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  log="$build/fuzz-artifacts/$name.log"
  echo "fuzz: $name for ${seconds}s"
  status=0
  "$bin" -max_total_time="$seconds" -timeout="$timeout_s" -rss_limit_mb="$rss_mb" \
    -malloc_limit_mb="$malloc_mb" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$name-" "$work" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)"
  rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1 || true)"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)"
  ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)"
  corp="$(find "$work" -type f | wc -l)"
  line="$(printf '%-15s %4ss  runs %-9s exec/s %-7s cov %-5s ft %-6s corpus %-5s rss %sMB' \
    "$name" "$seconds" "${execs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$corp" "${rss:-?}")"
  if [ "$status" -ne 0 ]; then
    line="$line  FAILED (status $status, see $log)"
    failed+=("$name")
    grep -E 'ERROR|SUMMARY|fuzz check failed|Test unit written' "$log" | head -8 >&2 || true
  fi
  summary+=("$line")
done

echo "fuzz: summary"
printf '  %s\n' "${summary[@]}"
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets clean"
