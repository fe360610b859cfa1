#!/usr/bin/env bash
# Makes the shipped drawings (NAME.PWK) again from their pictures
# (svg/NAME.svg), with the drawing maker of a build:
#   drawings/make-drawings.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target drawingmaker >/dev/null
for svg in "$here"/svg/*.svg; do
  name=$(basename "$svg" .svg)
  "$build/bin/drawingmaker" "$svg" "$here/$name.PWK"
  echo "made $name.PWK"
done
