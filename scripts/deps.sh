#!/usr/bin/env bash
# Makes sure the Debian packages that a step needs are installed.
#   scripts/deps.sh build   - what building and starting the game needs
#   scripts/deps.sh test    - that, plus what the tests, fuzzers and benchmarks need
# As root, missing packages are installed; otherwise the one apt-get line
# that installs them is printed and the script stops with status 1.
set -euo pipefail

build_packages=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev libx11-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmspack-dev
  fonts-liberation espeak-ng
)
test_packages=(
  clang clang-tidy libclang-rt-14-dev libgif-dev python3
  xvfb xauth xdotool x11-apps imagemagick xclip poppler-utils
  pulseaudio pulseaudio-utils sox mscompress desktop-file-utils
  zip unzip lintian dpkg-dev dbus-daemon
)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Pipwik needs these Debian packages. Install them as root with:"
  echo "  apt-get install ${missing[*]}"
  exit 1
fi
