#!/usr/bin/env bash
# A grown-up makes a drawing with the real game under Xvfb, as a person
# would: File / Open a BMP picture (the Bitmaps filter), four clicks lay out
# dots, a label is dragged to the other side of its dot, Dot Properties makes
# the third dot start a red chain, Connecting Lines curves the first segment,
# Save As writes a .PWK. The file is checked field by field, then reopened
# and played to the end, until the picture shows.
#   create_e2e.sh PIPWIK MAKE_DRAWING
set -euo pipefail

pipwik=$(realpath "$1")
make_drawing=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_need_tools xvfb-run xdotool import convert python3
e2e_under_xvfb "$0" "$@"

work=$(mktemp -d)
game_pid=
trap e2e_cleanup EXIT
e2e_isolate "$work"

# A drawing to start with, and the picture to make a new one from: a green
# meadow with a blue pond, as a 24-bit BMP file.
"$make_drawing" "$work/drawings/start.pwk" 5
convert -size 300x200 xc:'#88CC88' -fill '#4466AA' -draw 'circle 150,100 150,60' BMP3:"$work/drawings/meadow.bmp"

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}
# Edit / Create Mode / Connecting Lines from the keyboard: Create Mode is the
# last item of the Edit menu, Connecting Lines the second of its submenu.
connecting_lines() {
  key alt+e
  key Up
  key Right
  key Down
  key Return
}
focus_main() { xdotool windowfocus --sync "$main" 2>/dev/null || true; sleep 0.3; }
# Left and right clicks at picture point (x, y) of the view.
click_at() {
  xdotool mousemove --sync $((ox + $1)) $((oy + $2)) click 1
  sleep 0.7  # longer than a double click
}

cd "$work/drawings"
"$pipwik" >"$work/game.log" 2>&1 &
game_pid=$!
main=$(wait_window ' - Pipwik$') || fail "the game's window did not appear"
sleep 1.5
focus_main

# File / Open, the Bitmaps filter, the picture's name.
key ctrl+o
wait_dialog '^Open$' >/dev/null || fail "File / Open did not show the open dialog"
key Tab
key Down
key shift+Tab
xdotool type --delay 20 "$work/drawings/meadow.bmp"
key Return
wait_window '^meadow\.bmp - Pipwik$' >/dev/null || fail "the picture did not open as a new drawing"
sleep 1
focus_main

# The picture's corner on the screen: the first meadow-green pixel of a row
# through its top part, and of a column just inside its left edge.
shot opened
ox=$(convert "$work/opened.png" -crop "1280x1+0+80" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#88CC88/ && !found { print $1; found = 1 }')
[ -n "$ox" ] || fail "the picture is not on the screen"
oy=$(convert "$work/opened.png" -crop "1x1024+$((ox + 2))+0" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#88CC88/ && !found { print $2; found = 1 }')
echo "picture at ($ox, $oy)"

# Dot Layout is on for a new drawing: four clicks, four dots.
click_at 40 150
click_at 120 40
click_at 200 150
click_at 260 60
shot laid_out

# Dot 1's label (top right of it) dragged below and left of the dot.
xdotool mousemove --sync $((ox + 47)) $((oy + 137)) mousedown 3
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync $((ox + 47 - 7 * step)) $((oy + 137 + 6 * step))
  sleep 0.05
done
xdotool mouseup 3
sleep 0.8

# A right click on dot 3 opens Dot Properties: First Dot in Chain, and Red.
xdotool mousemove --sync $((ox + 200)) $((oy + 150)) click 3
props=$(wait_window '^Dot Properties$') || fail "a right click on a dot did not open Dot Properties"
xdotool windowfocus --sync "$props" 2>/dev/null || true
sleep 0.3
shot dot_properties
key space
key Tab
key Tab
for _ in $(seq 1 9); do xdotool key Down; sleep 0.05; done
key Return
sleep 0.5
! xdotool search --onlyvisible --name '^Dot Properties$' >/dev/null 2>&1 || fail "OK did not close Dot Properties"
focus_main

# Edit / Create Mode / Connecting Lines, and a click on dot 1 curves its segment.
connecting_lines
click_at 40 150
shot curved

# File / Save As.
key alt+f
key a
wait_dialog '^Save As$' >/dev/null || fail "Save As did not show its dialog"
xdotool type --delay 20 "$work/drawings/meadow.pwk"
key Return
wait_window '^meadow\.pwk - Pipwik$' >/dev/null || fail "the drawing was not saved as meadow.pwk"

# The file, field by field: the tag, version 1, the label font block of the
# drawing it was made after, four dots, an empty prize sound and the picture.
python3 - "$work/drawings/meadow.pwk" "$work/drawings/start.pwk" "$work/drawings/meadow.bmp" <<'EOF' ||
import struct, sys
saved, start, bmp = (open(p, "rb").read() for p in sys.argv[1:4])
def check(what, got, want):
    if got != want:
        sys.exit(f"{what}: {got!r}, expected {want!r}")
check("tag", saved[0:6], b"PIPWIK")
check("version", saved[6:8], b"\x01\x00")
check("label font", saved[8:116], start[8:116])
check("dot count", saved[116:118], b"\x04\x00")
black, red = 0x000000, 0x0000FF
# number, x, y, label location, radius, colour, curved
want = [(1, 40, 150, 4, 2, black, 1), (2, 120, 40, 0, 2, black, 0),
        (1, 200, 150, 0, 2, red, 0), (2, 260, 60, 0, 2, red, 0)]
for i, w in enumerate(want):
    rec = saved[118 + 36 * i: 154 + 36 * i]
    number, x, y, loc, radius, color, curved, c1x, c1y, c2x, c2y = struct.unpack("<HiiHHIHiiii", rec)
    check(f"dot {i + 1}", (number, x, y, loc, radius, color, curved), w)
# The first segment is an S: its control points stand off it on opposite sides.
rec = saved[118:154]
_, x, y, _, _, _, _, c1x, c1y, c2x, c2y = struct.unpack("<HiiHHIHiiii", rec)
nx, ny = 120, 40
check("control points", (c1x, c1y, c2x, c2y),
      (max(0, x - (ny - y)), min(200, y + (nx - x)), min(300, nx + (ny - y)), max(0, ny - (nx - x))))
prize = saved[262:562]
check("prize sound", prize, bytes(300))
picture = saved[562:]
check("picture type", picture[0:2], b"BM")
# The picture's size, planes, depth and compression, and then every pixel row.
check("picture header", picture[14:34], bmp[14:34])
check("picture pixels", picture[54:], bmp[struct.unpack("<I", bmp[10:14])[0]:])
print("the saved drawing holds what was made")
EOF
  fail "the saved drawing is not what was made"

# Create mode off, the drawing opened again and played to the end.
focus_main
connecting_lines
key ctrl+o
wait_dialog '^Open$' >/dev/null || fail "File / Open did not show the open dialog"
xdotool type --delay 20 "$work/drawings/meadow.pwk"
key Return
wait_gone '^Open$' || fail "the open dialog did not close on the drawing's name"
sleep 1
focus_main
shot reopened
hidden=$(convert "$work/reopened.png" -crop "300x200+$ox+$oy" +repage -fill black +opaque "#88CC88" \
  -fill white -opaque "#88CC88" -format "%[fx:mean]" info:)
awk -v g="$hidden" 'BEGIN { exit !(g < 0.01) }' || fail "the picture shows before the drawing is played ($g)"
click_at 40 150
click_at 120 40
click_at 200 150
click_at 260 60
# A slow machine may take a moment to repaint: look again for a while.
for _ in $(seq 1 20); do
  shot played
  shown=$(convert "$work/played.png" -crop "300x200+$ox+$oy" +repage -fill black +opaque "#88CC88" \
    -fill white -opaque "#88CC88" -format "%[fx:mean]" info:)
  awk -v g="$shown" 'BEGIN { exit !(g > 0.5) }' && break
  sleep 0.5
done
awk -v g="$shown" 'BEGIN { exit !(g > 0.5) }' || fail "the picture did not appear after the last dot ($shown)"

if grep -q "QPainter::begin" "$work/game.log"; then
  fail "a paint could not begin while the drawing was made"
fi
echo "PASS"
