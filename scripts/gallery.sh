#!/usr/bin/env bash
# Makes the gallery in docs/screenshots/: every screen at every size the layout
# test covers, in both languages, one contact sheet per size and language
# (pictures scaled to 300 pixels high, JPEG, so the repository stays light). The pictures are the
# layout test's own: it plays the routes in the real binary and keeps its
# screenshots in SWISH_SCREENSHOT_DIR.
#   bash scripts/gallery.sh [BUILD_DIR]   (default build/ci, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
shots="$(mktemp -d "${TMPDIR:-/tmp}/swish-gallery-XXXXXX")"
trap 'rm -rf "$shots"' EXIT

SWISH_SCREENSHOT_DIR="$shots" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$build/tests/test_app" --gtest_filter='Sizes/ScreenLayout.*' >/dev/null

# The screens in the order a player meets them.
screens=(cover home epithet high-score settings statistics daily contest-station-1 contest-station-3 contest-station-5
  contest-results contest-game-over arcade-play continue-panel arcade-results)
out=docs/screenshots
mkdir -p "$out"
rm -f "$out"/layout-*.jpg
for size in 480x800 540x1170 1080x2340 768x1024 800x480; do
  for lang in cn en; do
    files=()
    for s in "${screens[@]}"; do files+=("$shots/$size-$lang-$s.png"); done
    "$build/tools/contactsheet/swish_contactsheet" "$out/layout-$size-$lang.jpg" 6 300 "${files[@]}"
  done
done
du -ch "$out"/layout-*.jpg | tail -1
