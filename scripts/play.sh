#!/usr/bin/env bash
# Installs what the project needs, builds the game and starts it. Arguments are
# passed on to the game (see `build/release/swish --help`). With no display, a
# bare run plays a short demo offscreen into a new folder that it names, and a
# run with arguments runs them offscreen as --headless would.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target swish
exec ./build/release/swish "$@"
