#!/usr/bin/env bash
# Clipboard and printing as a grown-up meets them under Xvfb: the drawing
# is copied with Ctrl+C and read back by another program as PNG; a picture
# copied by another program is pasted into Dot Layout with Ctrl+V; and
# "pipwik /p FILE" on a machine with no printer writes a PDF worksheet whose
# page shows the dots and labels on white below the margins.
#   clipboard_e2e.sh PIPWIK MAKE_DRAWING
# With PW_E2E_KEEP=DIR the screenshots and pages are kept in DIR.
set -euo pipefail

pipwik=$(realpath "$1")
make_drawing=$(realpath "$2")

E2E_ARGS=("$@")
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_start xclip pdftoppm identify

game_pid=
trap e2e_cleanup EXIT

# The colour of one pixel of an image, as #RRGGBB.
pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | sed 's/^/#/'
}

# Twelve dots on a circle round (200, 150) in a 400 x 300 blue picture.
"$make_drawing" "$work/drawings/circle.pwk" 12
cd "$work/drawings"

# --- Printing from the command line with no printer: a PDF beside the drawing.
if command -v lpstat >/dev/null && lpstat -p 2>/dev/null | grep -q .; then
  echo "SKIP: a printer is installed here; the PDF check needs a machine without one"
  exit 77
fi
"$pipwik" /p "$work/drawings/circle.pwk" >"$work/game.log" 2>&1 || fail "printing from the command line failed"
[ -s "$work/drawings/circle.pdf" ] || fail "no PDF was written beside the drawing"
pdftoppm -r 100 -png -singlefile "$work/drawings/circle.pdf" "$work/page"
read -r page_w page_h <<<"$(identify -format "%w %h" "$work/page.png")"
[ "$page_h" -gt "$page_w" ] || fail "the page is not upright: ${page_w}x${page_h}"
# The ink's box: the dots and labels on white.
read -r ink_w ink_h ink_x ink_y <<<"$(convert "$work/page.png" -fuzz 10% -trim -format "%w %h %X %Y" info: | tr -d '+')"
echo "page ${page_w}x${page_h}, ink ${ink_w}x${ink_h} at ($ink_x, $ink_y)"
# At 100 dpi: at least half an inch on the left and an inch at the top.
[ "$ink_x" -ge 50 ] || fail "the left margin is under half an inch: $ink_x"
[ "$ink_y" -ge 100 ] || fail "the top margin is under an inch: $ink_y"
# The 400 x 300 drawing is scaled up to the page's width: the circle of
# dots (240 x 200 of it) spans most of the page.
[ "$ink_w" -gt $((page_w / 2)) ] || fail "the drawing is not scaled to the page: $ink_w wide"
dark=$(convert "$work/page.png" -threshold 50% -negate -format "%[fx:mean*w*h]" info:)
[ "${dark%.*}" -gt 200 ] || fail "too little ink for twelve dots and their labels: $dark"
[ "$(pixel "$work/page.png" $((page_w / 2)) $((page_h - 20)))" = "#FFFFFF" ] || fail "the page is not white"

# --- Copy: the drawing as the window shows it, read back as PNG.
"$pipwik" "$work/drawings/circle.pwk" >>"$work/game.log" 2>&1 &
game_pid=$!
main=$(wait_window 'circle.* - Pipwik$') || fail "the game's window did not appear"
sleep 1.5
# The game may still be saying hello; the key is pressed until the copy is there.
xdotool windowfocus --sync "$main" 2>/dev/null || true
for _ in $(seq 1 10); do
  xdotool key --clearmodifiers ctrl+c
  sleep 0.5
  xclip -selection clipboard -o -t TARGETS >"$work/targets.txt" 2>/dev/null && break
done
[ -s "$work/targets.txt" ] || { shot nocopy; fail "the clipboard offers nothing after Ctrl+C"; }
grep -qx "image/png" "$work/targets.txt" || fail "the copy is not offered as PNG: $(tr '\n' ' ' <"$work/targets.txt")"
xclip -selection clipboard -o -t image/png >"$work/copy.png"
[ "$(identify -format "%wx%h" "$work/copy.png")" = "400x300" ] || fail "the copy is not the drawing's size"
# A fresh game hides the picture: white, with the dots (dot 1 at 320, 150).
[ "$(pixel "$work/copy.png" 10 10)" = "#FFFFFF" ] || fail "the hidden picture is not white in the copy"
[ "$(pixel "$work/copy.png" 320 150)" != "#FFFFFF" ] || fail "the first dot is not in the copy"

# --- Paste: a picture copied by another program becomes the drawing's.
convert -size 200x120 xc:"#FF0000" "$work/red.png"
xclip -selection clipboard -t image/png -i "$work/red.png"
sleep 0.3
# Edit, Create Mode (the second C), Dot Layout.
xdotool key --clearmodifiers alt+e
sleep 0.3
xdotool key c c Return
sleep 0.3
xdotool key d
sleep 0.5
xdotool key --clearmodifiers ctrl+v
wait_window '^untitled - Pipwik$' >/dev/null || fail "the pasted picture did not make an untitled drawing"
sleep 0.5
shot pasted
# Exactly the 200 x 120 red pixels of the pasted picture are on the screen.
[ "$(convert "$work/pasted.png" -fill black +opaque "#FF0000" -fill white -opaque "#FF0000" -format "%[fx:mean*w*h]" info: | cut -d. -f1)" -eq 24000 ] ||
  fail "the red picture is not on the screen"
echo "PASS"
