#!/usr/bin/env bash
# Builds the game's Debian package, checks it and prints where it is.
#   scripts/package.sh [amd64|arm64]     (default: this machine's architecture)
# amd64 builds natively; arm64 cross-builds on an amd64 machine with Debian's
# multiarch packages (dpkg-buildpackage -aarm64 -Pcross,nocheck). The build
# runs on a copy of the source tree in build/package/ARCH/, where the .deb,
# .buildinfo and .changes files land. Then lintian (no error and no warning),
# desktop-file-validate and appstreamcli validate check what was built.
set -euo pipefail
cd "$(dirname "$0")/.."

native="$(dpkg --print-architecture 2>/dev/null || echo amd64)"
arch="${1:-$native}"
case "$arch" in
  amd64 | arm64) ;;
  *) echo "usage: $0 [amd64|arm64]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh --packaging "$arch"

version="$(dpkg-parsechangelog -S Version)"
out="$PWD/build/package/$arch"
src="$out/swish-$version"
rm -rf "$out"
mkdir -p "$src"
# The files the checkout holds (tracked, or new and not ignored), none of its
# build folders.
git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$src"

jobs="$(nproc 2>/dev/null || echo 2)"
flags=(-us -uc -b "-j$jobs")
if [ "$arch" != "$native" ]; then
  flags+=("-a$arch" -Pcross,nocheck)
  export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
fi
echo "package: dpkg-buildpackage ${flags[*]} (log in $out/build.log)"
if ! (cd "$src" && dpkg-buildpackage "${flags[@]}") >"$out/build.log" 2>&1; then
  tail -n 40 "$out/build.log"
  echo "package: the build failed; the whole log is $out/build.log"
  exit 1
fi

deb="$out/swish_${version}_$arch.deb"
changes="$out/swish_${version}_$arch.changes"
[ -f "$deb" ] || { echo "package: no $deb was made"; exit 1; }

status=0
# Warnings fail like errors; the overrides (debian/*.lintian-overrides) each say why.
if ! lintian --fail-on error,warning --tag-display-limit 0 "$changes" >"$out/lintian.txt" 2>&1; then
  status=1
fi
sed 's/^/lintian: /' "$out/lintian.txt"
root="$out/root"
rm -rf "$root"
dpkg-deb -x "$deb" "$root"
for entry in "$root"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || status=1
done
for meta in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net --pedantic "$meta" >"$out/appstream.txt" 2>&1 || status=1
  sed 's/^/appstream: /' "$out/appstream.txt"
done
if [ "$status" -ne 0 ]; then
  echo "package: $deb was built but does not pass its checks (above)"
  exit 1
fi
echo "package: $deb"
