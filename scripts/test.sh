#!/usr/bin/env bash
# Installs what the project needs, builds with warnings as errors, and runs
# every test suite. The output ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset ci -j "$jobs"
