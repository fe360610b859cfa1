#!/usr/bin/env bash
# The drawing selector as a person uses it, with the real game under Xvfb:
# File / Select Drawing from the keyboard, the previews on the screenshot
# show the drawings' dots, Page Down turns to the second page, and a double
# click on a preview opens that drawing.
#   selector_e2e.sh PIPWIK MAKE_DRAWING
set -euo pipefail

pipwik=$(realpath "$1")
make_drawing=$(realpath "$2")

source "$(dirname "$0")/e2e_lib.sh"
e2e_need_tools xvfb-run xdotool import convert
e2e_under_xvfb "$0" "$@"

work=$(mktemp -d)
game_pid=
trap e2e_cleanup EXIT

e2e_isolate "$work"

# Eight drawings: a first page of six, a second of two.
for name in ANT BEE CAT DOG EEL FOX GNU HEN; do
  "$make_drawing" "$work/drawings/$name.pwk" 16
done

# The number of pure black pixels in a part of a screenshot.
black_pixels() {
  convert "$1" -crop "$2" +repage -fill white +opaque "#000000" -fill black -opaque "#000000" \
    -negate -format "%[fx:round(mean*w*h)]" info:
}

cd "$work/drawings"
"$pipwik" >"$work/game.log" 2>&1 &
game_pid=$!

main=$(wait_window ' - Pipwik$') || fail "the game's window did not appear"
sleep 1.5

# File / Select Drawing with the keyboard.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 0.4
xdotool key e
selector=$(wait_window '^Select Drawing$') || fail "Select Drawing did not open the selector"
sleep 0.8
eval "$(xdotool getwindowgeometry --shell "$selector")"
sx=$X
sy=$Y
import -window root "$work/page1.png"

# Each preview is a 128-pixel square inside a frame 134 wide, the first at
# x = 13 of the window, one every 159 pixels. Cell 1 is not selected, so
# the only black in its square are the 16 dots of its drawing.
dots=$(black_pixels "$work/page1.png" "120x100+$((sx + 13 + 159 + 4))+$((sy + 24))")
[ "$dots" -ge 8 ] || fail "the second preview shows $dots dots, not the drawing's"
[ "$dots" -le 40 ] || fail "the second preview is not a dot preview ($dots black pixels)"

# Page Down shows the second page: GNU and HEN.
xdotool windowfocus --sync "$selector" 2>/dev/null || true
xdotool key Next
sleep 0.6
import -window root "$work/page2.png"
empty=$(black_pixels "$work/page2.png" "120x100+$((sx + 13 + 2 * 159 + 4))+$((sy + 24))")
[ "$empty" -eq 0 ] || fail "the third cell of the second page is not empty ($empty)"
dots=$(black_pixels "$work/page2.png" "120x100+$((sx + 13 + 159 + 4))+$((sy + 24))")
[ "$dots" -ge 8 ] || fail "the second page's second preview shows no dots ($dots)"

# A double click on the second preview of that page opens HEN.
xdotool mousemove --window "$selector" $((10 + 159 + 67)) 90
sleep 0.2
xdotool click --repeat 2 --delay 120 1
wait_gone '^Select Drawing$' || fail "the double click did not close the selector"
wait_window '^HEN\.pwk - Pipwik$' >/dev/null || fail "the double click did not open HEN.pwk"

# The main window takes keys again: File / Exit.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 0.4
xdotool key x
e2e_wait_game_exit
echo "PASS"
