#!/usr/bin/env bash
# Builds the game and starts it in the folder of shipped drawings.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
cd "$root/drawings"
exec "$root/build/release/bin/pipwik" "$@"
