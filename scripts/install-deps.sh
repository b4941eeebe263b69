#!/usr/bin/env bash
# Installs every Debian package Swish needs to build, test and play.
# Non-interactive and safe to run again: apt-get skips what is already there.
#   scripts/install-deps.sh                       build, test and play
#   scripts/install-deps.sh --packaging [ARCH]...  and build the Debian package for each
#                                                  ARCH (amd64, arm64; default: this machine's)
# The package's own build dependencies are those of debian/control; packaging
# for another architecture adds it to dpkg, with its cross compiler, its
# libraries and qemu to run the result.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev clang-format-14 clang-tidy-14
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libfontconfig-dev fonts-wqy-microhei
  libbullet-dev libpugixml-dev libssl-dev openssl libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales  # the save format test checks numbers under a decimal-comma locale
)

# dpkg-buildpackage and debhelper; the checks of what they make (lintian, the
# desktop entry's and the AppStream metadata's validators, file).
PACKAGING_TOOLS=(dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream file)

packaging=0
arches=()
for arg in "$@"; do
  case "$arg" in
    --packaging) packaging=1 ;;
    amd64 | arm64) arches+=("$arg") ;;
    *) echo "install-deps: unknown argument '$arg' (--packaging [amd64|arm64]...)" >&2; exit 2 ;;
  esac
done
if [ "$packaging" -eq 1 ]; then
  PACKAGES+=("${PACKAGING_TOOLS[@]}")
  [ "${#arches[@]}" -gt 0 ] || arches=("$(dpkg --print-architecture)")
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0
apt_update() {
  if [ "$updated" -eq 0 ]; then $SUDO apt-get update -q; updated=1; fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
else
  echo "install-deps: installing ${missing[*]}"
  apt_update
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

native="$(dpkg --print-architecture)"
for arch in "${arches[@]}"; do
  if [ "$arch" = "$native" ]; then
    dpkg-checkbuilddeps 2>/dev/null && continue
    echo "install-deps: installing the build dependencies of debian/control"
    apt_update
    $SUDO apt-get build-dep -y -q --no-install-recommends ./
    continue
  fi
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "install-deps: adding the $arch architecture to dpkg"
    $SUDO dpkg --add-architecture "$arch"
    updated=0
  fi
  cross=(crossbuild-essential-"$arch" qemu-user-static)
  cross_missing=()
  for p in "${cross[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      cross_missing+=("$p")
  done
  if [ "${#cross_missing[@]}" -eq 0 ] && dpkg-checkbuilddeps -a "$arch" -P cross,nocheck 2>/dev/null; then
    echo "install-deps: the $arch cross build's packages are present"
    continue
  fi
  echo "install-deps: installing the $arch cross compiler, qemu and the build dependencies as :$arch"
  apt_update
  # SDL2_mixer reaches JACK through fluidsynth, which takes either JACK; for
  # the second architecture apt picks JACK 2, which cannot stand beside the
  # JACK 1 that the native libraries brought. Name the twin of the native one.
  jack=()
  for j in libjack-dev libjack-jackd2-dev; do
    if dpkg-query -W -f='${Status}' "$j:$native" 2>/dev/null | grep -q "install ok installed"; then
      jack=("$j:$arch")
    fi
  done
  $SUDO apt-get install -y -q --no-install-recommends "${cross_missing[@]}" "${jack[@]}"
  $SUDO apt-get build-dep -y -q --no-install-recommends -a "$arch" -P cross,nocheck ./
done
