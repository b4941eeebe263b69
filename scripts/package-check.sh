#!/usr/bin/env bash
# CI's proof of the packages: builds the amd64 package and the arm64 cross
# build (scripts/package.sh, which also runs lintian and the desktop entry's
# and AppStream metadata's validators), installs each into a fresh root with
# dpkg -x, and plays the whole-game scripts with the installed game from a
# folder outside the checkout, the checkout itself hidden behind an empty
# folder where the system allows a private mount namespace:
#   amd64: the pinned traces, line for line;
#   arm64 (under qemu-user-static with this machine's arm64 libraries): the
#          pinned goals, scores and results (its Bullet rounds differently).
# Also: the installed game reads its installed baked file, and says in one
# line where it looked when its assets are gone. Prints the time of each step
# and ends with "package-check: N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/.."
checkout="$PWD"

passed=0
failed=0
failures=()
started=$SECONDS
step_start=$SECONDS
step() {
  echo "package-check: $1"
  step_start=$SECONDS
}
check() {  # check NAME COMMAND...: one counted check
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "package-check: ok: $name ($((SECONDS - step_start)) s)"
  else
    failed=$((failed + 1))
    failures+=("$name")
    echo "package-check: FAILED: $name"
  fi
}

work="$(mktemp -d /tmp/swish-package-check.XXXXXX)"
trap 'rm -rf "$work"' EXIT
# What the plays need from the checkout, copied out before it is hidden.
mkdir -p "$work/kit/scripts" "$work/kit/tests/app/golden" "$work/empty"
cp scripts/check-whole-games.sh scripts/contest.swish scripts/arcade-game.swish "$work/kit/scripts/"
cp tests/app/golden/contest.trace tests/app/golden/arcade-game.trace "$work/kit/tests/app/golden/"

# Runs a command with the checkout hidden behind an empty folder, or, where
# the system allows no private mounts, as it is.
hide_mode=hidden
if ! unshare --mount true 2>/dev/null && ! unshare --user --map-root-user --mount true 2>/dev/null; then
  hide_mode=visible
  echo "package-check: no private mount namespace here; the checkout stays visible, and the" \
    "installed binary's lack of any path into it is what keeps it out"
fi
without_checkout() {
  if [ "$hide_mode" = visible ]; then
    env -u SWISH_ASSETS -u SWISH_BAKED_ASSETS "$@"
    return
  fi
  local ns=(unshare --mount)
  unshare --mount true 2>/dev/null || ns=(unshare --user --map-root-user --mount)
  "${ns[@]}" bash -c 'mount --bind "$0" "$1" && shift && exec env -u SWISH_ASSETS -u SWISH_BAKED_ASSETS "$@"' \
    "$work/empty" "$checkout" "$@"
}

# A fresh root for a package; echoes its game's path.
install_root() {
  local deb="$1" root="$work/root-$2"
  rm -rf "$root"
  dpkg -x "$deb" "$root"
  echo "$root/usr/games/swish"
}

no_checkout_path() {  # the binary holds no path into the checkout
  ! grep -qF "$checkout" "$1"
}

hidden_checkout_plays() {  # the plays run where the checkout is not
  without_checkout test ! -e "$checkout/assets"
}

reads_installed_baked_file() {
  local root="$work/root-amd64" trace="$work/baked.trace"
  local baked="$root/usr/share/swish/baked.bin"
  cp "$baked" "$work/baked.bin"
  echo "not a baked file" >"$baked"
  # What the read finds is a log line of the run's trace.
  without_checkout "$root/usr/games/swish" --headless --seconds 1 --data-dir "$work/data-baked" \
    --device-id dev-1 >"$trace" 2>&1 || true
  cp "$work/baked.bin" "$baked"
  grep -qF "baked asset file $baked unusable" "$trace"
}

names_folders_without_assets() {
  local root="$work/root-amd64" err="$work/noassets.err" rc=0
  mv "$root/usr/share/swish" "$root/usr/share/swish.away"
  without_checkout "$root/usr/games/swish" --headless --seconds 1 --data-dir "$work/data-none" \
    --device-id dev-1 >/dev/null 2>"$err" || rc=$?
  mv "$root/usr/share/swish.away" "$root/usr/share/swish"
  cat "$err"
  [ "$rc" -eq 1 ] && [ "$(wc -l <"$err")" -eq 1 ] && grep -qF "$root/usr/share/swish" "$err"
}

# The version the package, the build, the metadata and the man page each say.
versions_agree() {
  local cmake meta man
  cmake="$(sed -nE 's/^project\(Swish VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)"
  meta="$(grep -oE '<release version="[^"]+"' packaging/*.metainfo.xml | head -n 1 | cut -d'"' -f2)"
  man="$(sed -nE 's/^\.TH SWISH 6 "[^"]*" "swish ([^"]+)".*/\1/p' packaging/swish.6)"
  echo "debian/changelog $version, CMakeLists.txt $cmake, metainfo $meta, man page $man"
  [ "$cmake" = "$version" ] && [ "$meta" = "$version" ] && [ "$man" = "$version" ]
}

is_aarch64() {
  file -b "$1" | tee "$work/file.txt"
  grep -q "ARM aarch64" "$work/file.txt"
}

step "amd64 package (scripts/package.sh amd64)"
check "amd64 package built, lintian and validators clean" bash scripts/package.sh amd64
version="$(dpkg-parsechangelog -S Version)"
check "the version is the same everywhere" versions_agree
amd64_deb="build/package/amd64/swish_${version}_amd64.deb"
if [ -f "$amd64_deb" ]; then
  step "amd64: installed with dpkg -x, played outside the checkout ($hide_mode)"
  game="$(install_root "$amd64_deb" amd64)"
  check "amd64 binary holds no path into the checkout" no_checkout_path "$game"
  check "the checkout is out of reach of the plays" hidden_checkout_plays
  check "installed amd64 game plays the pinned traces" \
    without_checkout "$work/kit/scripts/check-whole-games.sh" "$game"
  check "installed game reads its installed baked file" reads_installed_baked_file
  check "installed game without its assets names where it looked" names_folders_without_assets
fi

step "arm64 cross build (scripts/package.sh arm64)"
check "arm64 package cross-built, lintian and validators clean" bash scripts/package.sh arm64
arm64_deb="build/package/arm64/swish_${version}_arm64.deb"
if [ -f "$arm64_deb" ]; then
  step "arm64: installed with dpkg -x, played under qemu-aarch64-static ($hide_mode)"
  game="$(install_root "$arm64_deb" arm64)"
  check "arm64 binary is ARM aarch64" is_aarch64 "$game"
  check "installed arm64 game under qemu plays the pinned goals and scores" \
    without_checkout "$work/kit/scripts/check-whole-games.sh" --outcomes "$game" \
    qemu-aarch64-static -L /
fi

echo "package-check: took $((SECONDS - started)) s"
if [ "$failed" -ne 0 ]; then echo "package-check: failed: ${failures[*]}"; fi
echo "package-check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
