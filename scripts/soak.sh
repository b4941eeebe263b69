#!/usr/bin/env bash
# Soak: ROUNDS (default 200) rounds of an arcade game and a contest, in one
# engine and as headless runs one after another, with balls thrown through the
# swipe; prints the live object counts and resident memory of the first and last
# rounds and fails if either grows.
#   scripts/soak.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${1:-200}"
build="${SWISH_SOAK_BUILD:-build/ci}"
jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset ci -B "$build" >/dev/null
cmake --build "$build" --target test_quality -j "$jobs" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
SWISH_SOAK_ROUNDS="$rounds" "$build/tests/test_quality" --gtest_filter='Soak.*'
