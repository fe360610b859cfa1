#!/usr/bin/env bash
# A grown-up changes the options of a drawing under Xvfb: two dots are
# joined, Edit / Options is opened from the keyboard, the line width and the
# label font are changed on the Document page, OK; the screenshots must show
# a thicker line and bigger labels. Quitting (without saving the drawing)
# must leave the application's keys in TNSW.INI with the values chosen.
#   options_e2e.sh PIPWIK MAKE_DRAWING
# With PW_E2E_KEEP=DIR the screenshots are kept in DIR.
set -euo pipefail

pipwik=$(realpath "$1")
make_drawing=$(realpath "$2")

E2E_ARGS=("$@")
# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_start

game_pid=
trap e2e_cleanup EXIT

# The share of a box (w h x y, in drawing pixels) that is not the white fill.
dark_share() {
  convert "$work/$1.png" -crop "${2}x${3}+$((origin_x + $4))+$((origin_y + $5))" +repage \
    -fill black +opaque "#FFFFFF" -fill white -opaque "#FFFFFF" -negate -format "%[fx:mean]" info:
}

# Twelve dots on a circle round (200, 150) in a 400 x 300 picture: dot 1
# at (320, 150), dot 2 at (303, 200), dot 7 at (80, 150).
"$make_drawing" "$work/drawings/circle.pwk" 12
cd "$work/drawings"
"$pipwik" >"$work/game.log" 2>&1 &
game_pid=$!
main=$(wait_window ' - Pipwik$') || fail "the game's window did not appear"
sleep 1.5

for _ in $(seq 1 20); do
  shot start
  [ "$(convert "$work/start.png" -format "%k" info:)" -gt 4 ] && break
  sleep 0.3
done
origin_x=$(convert "$work/start.png" -crop "1280x1+0+190" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $1; found = 1 }')
[ -n "$origin_x" ] || fail "no drawing on the screen"
origin_y=$(convert "$work/start.png" -crop "1x1024+$((origin_x + 2))+0" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $2; found = 1 }')
echo "drawing at ($origin_x, $origin_y)"

# Join dots 1 and 2: a line of the drawing's width (2) appears.
for point in "320 150" "303 200"; do
  read -r x y <<<"$point"
  xdotool mousemove --sync $((origin_x + x)) $((origin_y + y))
  sleep 0.15
  xdotool click 1
  sleep 0.4
done
xdotool mousemove --sync $((origin_x + 500)) $((origin_y + 400))
sleep 0.5
shot before
line_before=$(dark_share before 12 12 306 169)
label_before=$(dark_share before 60 60 50 120)
echo "before: line $line_before, around dot 7 $label_before"

# Edit / Options..., the Document page, Line Width 9, Font... at 36 points.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+e
sleep 0.4
xdotool key o
sheet=$(wait_window '^Options$') || fail "the Options sheet did not open from the Edit menu"
xdotool windowfocus --sync "$sheet" 2>/dev/null || true
sleep 0.3
xdotool key ctrl+Tab
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 50 9
sleep 0.2
# Line Width, the prize file, Browse..., Font...
xdotool key Tab Tab Tab
sleep 0.2
xdotool key space
fonts=$(wait_window '^Select Font$') || fail "the font dialog did not open from Font..."
xdotool windowfocus --sync "$fonts" 2>/dev/null || true
sleep 0.3
shot fonts
xdotool key alt+s
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 50 36
sleep 0.2
xdotool key Return
wait_gone '^Select Font$' || fail "OK did not close the font dialog"
sleep 0.3
shot sheet
xdotool windowfocus --sync "$sheet" 2>/dev/null || true
xdotool key Return
wait_gone '^Options$' || fail "OK did not close the Options sheet"
sleep 1

shot after
line_after=$(dark_share after 12 12 306 169)
label_after=$(dark_share after 60 60 50 120)
echo "after: line $line_after, around dot 7 $label_after"
awk -v a="$line_after" -v b="$line_before" 'BEGIN { exit !(a > 2 * b && a > 0.3) }' ||
  fail "the line did not get thicker ($line_before -> $line_after)"
awk -v a="$label_after" -v b="$label_before" 'BEGIN { exit !(a > 2 * b) }' ||
  fail "the label did not get bigger ($label_before -> $label_after)"

# File / Exit; the drawing changed, so the game asks to save it: No.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 0.4
xdotool key x
ask=$(wait_window '^pipwik$') || fail "the game did not ask to save the changed drawing"
xdotool windowfocus --sync "$ask" 2>/dev/null || true
xdotool key n
e2e_wait_game_exit

ini=$(find "$TANSY_PREFIX" -iname tnsw.ini | head -n 1)
[ -n "$ini" ] || fail "the settings were not written at exit"
for key in thresh snddot sndfnd sndfnd_delay type hlight tnback perf_fit; do
  grep -q "^$key=" "$ini" || fail "the setting $key was not written"
done
grep -q "^thresh=10" "$ini" || fail "the threshold was not written as it stood"
grep -q "^type=0" "$ini" || fail "the label kind was not written as it stood"
echo "PASS"
