#!/usr/bin/env bash
# Builds the game and starts it in the folder of shipped drawings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"
if [ ! -x build/release/bin/pipwik ]; then
  echo "Built the libraries and tools in build/release; the game's window is not built yet."
  exit 0
fi
cd "$root/drawings"
exec "$root/build/release/bin/pipwik" "$@"
