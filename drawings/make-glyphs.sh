#!/usr/bin/env bash
# Writes the pictures of the letters A-Z and the digits 0-9 (svg/A.svg ...
# svg/DIGIT0.svg) again from the glyph outlines of a free font, with the
# pwktool of a build. The build makes the drawings from every picture in
# svg/, so run this only to change the font or the colours.
#   drawings/make-glyphs.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target pwktool >/dev/null
# Bright colours a child names, one after the other.
colours=("#ff5252" "#ff9800" "#fdd835" "#66bb6a" "#29b6f6" "#7e57c2" "#ec407a" "#26a69a")
i=0
for c in {A..Z} {0..9}; do
  case $c in [0-9]) name=DIGIT$c ;; *) name=$c ;; esac
  "$build/bin/pwktool" glyph --fill "${colours[i % ${#colours[@]}]}" "$c" "$here/svg/$name.svg"
  i=$((i + 1))
done
echo "wrote the pictures of A-Z and 0-9"
