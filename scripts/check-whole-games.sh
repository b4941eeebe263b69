#!/usr/bin/env bash
# Plays the two whole-game scripts with a swish binary and checks each trace
# against the pinned one (tests/app/golden/NAME.trace).
#   scripts/check-whole-games.sh [--outcomes] BINARY [RUNNER...]
# RUNNER runs the binary, e.g. `qemu-aarch64-static -L /` for an arm64 build.
# By default the traces must match line for line. With --outcomes only what
# the games came to must match: every goal with its points and score, every
# result, timeout and game over (the ball's object number aside), and the
# lines that differ besides are counted; for a build whose floating point
# differs (another architecture's Bullet), where a ball's flight and bounces
# may differ in the last bits.
# The games are played in a fresh folder outside the checkout, with copies of
# the scripts, so nothing of the checkout is reachable from where they run;
# the binary must find its assets on its own (its install tree, or
# SWISH_ASSETS). SWISH_TRACE_DIR, if set, keeps each trace.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
outcomes=0
if [ "${1:-}" = "--outcomes" ]; then
  outcomes=1
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: $0 [--outcomes] BINARY [RUNNER...]" >&2
  exit 2
fi
binary="$(realpath "$1")"
shift
runner=("$@")

play="$(mktemp -d /tmp/swish-whole-games.XXXXXX)"
trap 'rm -rf "$play"' EXIT
mkdir -p "$play/scripts"
# What the games came to: a ball's object number depends on how many objects
# were made before it, which bounces change.
outcome() { grep -E '^[0-9.]+ (goal|result|timeout|gameover) ' "$1" | sed -E 's/ ball=[0-9]+//'; }

status=0
for game in contest:Scene2 arcade-game:Scene1; do
  name="${game%%:*}" scene="${game##*:}"
  golden="$here/tests/app/golden/$name.trace"
  cp "$here/scripts/$name.swish" "$play/scripts/"
  rm -rf "$play/data"
  # The pinned traces name the script relative to the checkout and the data
  # folder as DATA.
  rc=0
  (cd "$play" && "${runner[@]}" "$binary" --headless --scene "$scene" \
    --script "scripts/$name.swish" --seed 1 --data-dir "$play/data" --device-id dev-1 \
    >"$play/$name.raw" 2>"$play/$name.err") || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "check-whole-games: $name: the game failed (exit status $rc):"
    head -n 5 "$play/$name.err"
    status=1
    continue
  fi
  sed "s#$play/data#DATA#g" "$play/$name.raw" >"$play/$name.trace"
  if [ -n "${SWISH_TRACE_DIR:-}" ]; then cp "$play/$name.trace" "$SWISH_TRACE_DIR/"; fi
  lines="$(wc -l <"$play/$name.trace")"
  goals="$(grep -c '^[0-9.]* goal ' "$play/$name.trace" || true)"
  score="$(grep -oE '^[0-9.]+ goal .* score=[0-9]+' "$play/$name.trace" | tail -n 1 | sed -E 's/.*score=//')"
  if [ "$outcomes" -eq 0 ]; then
    if cmp -s "$play/$name.trace" "$golden"; then
      echo "check-whole-games: $name: the pinned trace ($lines lines, $goals goals, last score $score)"
    else
      echo "check-whole-games: $name: the trace differs from tests/app/golden/$name.trace:"
      diff "$golden" "$play/$name.trace" | head -n 20 || true
      status=1
    fi
    continue
  fi
  if diff <(outcome "$golden") <(outcome "$play/$name.trace") >"$play/$name.diff"; then
    differing="$(diff "$golden" "$play/$name.trace" | grep -c '^[<>]' || true)"
    echo "check-whole-games: $name: the pinned goals, scores and results ($goals goals, last score" \
      "$score); $differing of $lines trace lines differ besides"
  else
    echo "check-whole-games: $name: the goals, scores or results differ from the pinned trace's:"
    head -n 20 "$play/$name.diff"
    status=1
  fi
done
exit "$status"
