#!/usr/bin/env bash
# Pictures of the game's feedback and pages, for the README: the contest's +2
# pop, its rack counter at station 3 and the first-throw hand, the arcade's
# PERFECT pop, its hand and the level-up banner, the settings panel and the
# statistics page after the two whole games. Both languages, 480 x 800 and
# 1080 x 2340 (the whole-game scripts' positions scaled by 2.25, the short
# side's ratio, so every swipe is the same gesture). One JPEG sheet per size
# and language in docs/screenshots/feature-SIZE-LANG.jpg.
#   bash scripts/feature-shots.sh [BUILD_DIR]   (default build/ci, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
swish="$build/swish"
work="$(mktemp -d "${TMPDIR:-/tmp}/swish-shots-XXXXXX")"
trap '[ -n "${SWISH_SHOTS_KEEP:-}" ] || rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

scaled() {  # scaled SCRIPT FACTOR: the script's pointer positions times FACTOR
  awk -v k="$2" '$2 == "press" || $2 == "move" || $2 == "release" {
      printf "%s %s %.0f %.0f\n", $1, $2, $3 * k, $4 * k; next } { print }' "$1"
}

# shoot NAME SCENE SECONDS SCRIPT_TEXT DATA: one screenshot at the script's "SHOT" time.
shoot() {
  local name="$1" scene="$2" seconds="$3" text="$4" data="$5"
  printf '%s\n' "$text" > "$work/$name.swish"
  "$swish" --scene "$scene" --size "$size" --lang "$lang" --seed 1 --device-id dev-1 \
    --data-dir "$data" --script "$work/$name.swish" --seconds "$seconds" >/dev/null 2>&1
}

out=docs/screenshots
rm -f "$out"/feature-*.jpg
for size in 480x800 1080x2340; do
  # The arcade's flights differ a little on a taller screen (the machine is
  # seen at another aspect), so its pictures are taken at their own moments:
  # the first PERFECT and 0.5 s into the level-up banner, read from the traces.
  k=1 perfect=8.45 levelup=67.00
  [ "$size" = 1080x2340 ] && k=2.25 perfect=8.80 levelup=64.50
  for lang in cn en; do
    d="$work/$size-$lang"
    mkdir -p "$d"
    contest="$(scaled scripts/contest.swish "$k")"
    arcade="$(scaled scripts/arcade-game.swish "$k")"
    shoot hand-contest Scene2 2.0 "1.95 screenshot $d/1-hand-contest.png" "$(mktemp -d -p "$work")"
    shoot plus2 Scene2 6.3 "$contest
6.15 screenshot $d/2-plus2.png" "$(mktemp -d -p "$work")"
    shoot rack3 Scene2 18.2 "$contest
18.00 screenshot $d/3-rack3.png" "$(mktemp -d -p "$work")"
    shoot hand-arcade Scene1 2.0 "1.95 screenshot $d/4-hand-arcade.png" "$(mktemp -d -p "$work")"
    shoot perfect Scene1 9.0 "$arcade
$perfect screenshot $d/5-perfect.png" "$(mktemp -d -p "$work")"
    shoot levelup Scene1 67.2 "$arcade
$levelup screenshot $d/6-levelup.png" "$(mktemp -d -p "$work")"
    shoot settings HomePage 3.5 "2.50 click SettingsBtn
3.30 screenshot $d/7-settings.png" "$(mktemp -d -p "$work")"
    # The statistics page after both whole games, played in one data folder.
    played="$(mktemp -d -p "$work")"
    "$swish" --headless --scene Scene2 --script scripts/contest.swish --seed 1 --device-id dev-1 \
      --data-dir "$played" >/dev/null
    "$swish" --headless --scene Scene1 --script scripts/arcade-game.swish --seed 1 \
      --device-id dev-1 --data-dir "$played" >/dev/null
    shoot stats HomePage 3.5 "2.50 click StatsBtn
3.30 screenshot $d/8-stats.png" "$played"
    "$build/tools/contactsheet/swish_contactsheet" "$out/feature-$size-$lang.jpg" 8 600 "$d"/*.png
  done
done
du -ch "$out"/feature-*.jpg | tail -1
