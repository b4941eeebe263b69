#!/usr/bin/env bash
# Installs what the project needs, then runs every check.
#   1. the whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (clang-14, the asan preset), then the monkey in that build: a fixed set of
#      seeds played from the cover with every invariant checked (known faults,
#      tools/monkey/known-faults.txt, are reported and do not fail it);
#   2. every libFuzzer target for SWISH_FUZZ_SECONDS (default 15) seconds
#      (scripts/fuzz.sh; the fuzz preset);
#   3. the build with warnings as errors, benchmarks included (not run), and
#      every test suite (the ci preset);
#   4. the Debian packages for amd64 and arm64, installed and played
#      (scripts/package-check.sh; it ends with "package-check: N passed, N failed").
# A failure of 1 or 2 is reported before step 3 runs; any failure fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=()
# How long each step took, for CI's time budget.
stage() { echo "test.sh: $1 (${SECONDS}s so far)"; }

stage "sanitizers (asan preset)"
asan_log=build/asan/ctest.log
if cmake --preset asan >/dev/null && cmake --build --preset asan -j "$jobs" >/dev/null; then
  # The preset sets the sanitizers' options and leaves out SwishBinary.*, the one
  # test that starts the window build in a child process: Mesa's software driver
  # is unloaded there with blocks still allocated, a leak the check cannot
  # attribute (and so cannot suppress) once the driver is gone.
  if ctest --preset asan -j "$jobs" >"$asan_log" 2>&1; then
    tail -n 3 "$asan_log"
  else
    cat "$asan_log"
    failed+=("asan tests")
  fi
  stage "monkey (asan preset): seeds 1-40, 510 game seconds each"
  monkey_log=build/asan/monkey.log
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/quality/lsan.supp" \
    build/asan/tools/monkey/swish_monkey --seeds 1-40 --seconds 510 --jobs "$jobs" \
    --known tools/monkey/known-faults.txt --out build/asan/monkey >"$monkey_log" 2>&1; then
    sed -n '/^coverage: screens/,$p' "$monkey_log"
  else
    cat "$monkey_log"
    failed+=("monkey")
  fi
else
  cmake --build --preset asan -j "$jobs" 2>&1 | tail -n 40 || true
  failed+=("asan build")
fi

stage "fuzzers"
bash scripts/fuzz.sh "${SWISH_FUZZ_SECONDS:-15}" || failed+=("fuzzers")

if [ "${#failed[@]}" -ne 0 ]; then
  echo "test.sh: FAILED before the main run: ${failed[*]} (see above)"
fi

stage "main build and tests (ci preset)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
status=0
ctest --preset ci -j "$jobs" || status=$?

stage "format and lint (clang-format, clang-tidy)"
# Every tracked C++ file as clang-format leaves it, and clang-tidy's checks
# (.clang-tidy) clean over the program and the tools, read from the ci build.
if ! git ls-files '*.cpp' '*.h' | xargs clang-format-14 --dry-run --Werror 2>build/ci/format.log; then
  grep -E "error:" build/ci/format.log | head -n 20 || true
  failed+=("format (clang-format -i the files above)")
fi
if ! run-clang-tidy-14 -p build/ci -j "$jobs" -quiet "^$PWD/(src|tools)/" >build/ci/tidy.log 2>&1; then
  grep -E "(warning|error):" build/ci/tidy.log | sort -u | head -n 40 || true
  failed+=("lint")
fi

stage "packages (scripts/package-check.sh)"
bash scripts/package-check.sh || failed+=("packages")
if [ "${#failed[@]}" -ne 0 ]; then
  echo "test.sh: FAILED: ${failed[*]} (see above)"
  exit 1
fi
exit "$status"
