#!/usr/bin/env bash
# Starts the real game under Xvfb in a folder of drawings, looks at a
# screenshot, opens the About box through the Help menu with the keyboard,
# closes it, hands a file over from a second start, quits through File / Exit
# and checks that the settings were written back.
#   game_e2e.sh PIPWIK MAKE_DRAWING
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

"$make_drawing" "$work/drawings/circle.pwk" 12
"$make_drawing" "$work/drawings/ring.pwk" 8
mkdir -p "$work/elsewhere"
"$make_drawing" "$work/elsewhere/handed.pwk" 5

# The fraction of the screenshot's pixels that have exactly this colour.
fraction_of() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:mean]" info:
}

cd "$work/drawings"
"$pipwik" >"$work/game.log" 2>&1 &
game_pid=$!

main=$(wait_window ' - Pipwik$') || fail "the game's window did not appear"
sleep 1.5
import -window root "$work/start.png"

colours=$(convert "$work/start.png" -format "%k" info:)
[ "$colours" -gt 4 ] || fail "the screenshot is blank ($colours colours)"
# Play mode hides the picture: the drawing (400 x 300, at the top-left
# corner of the view, right of the toolbar and under the menu) is the white
# fill with black dots and labels on it; the picture's blue must not show.
convert "$work/start.png" -crop 300x220+60+50 +repage "$work/drawing.png"
white=$(fraction_of "$work/drawing.png" "#FFFFFF")
black=$(fraction_of "$work/drawing.png" "#000000")
blue=$(fraction_of "$work/drawing.png" "#3060C0")
awk -v w="$white" 'BEGIN { exit !(w > 0.8) }' || fail "the drawing's fill is not on the screen ($white)"
awk -v b="$black" 'BEGIN { exit !(b > 0.002) }' || fail "no dots on the screen ($black)"
awk -v b="$blue" 'BEGIN { exit !(b == 0) }' || fail "the hidden picture shows ($blue)"

# Help / About Pipwik... with the keyboard, then OK with Return.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+h
sleep 0.4
xdotool key a
about=$(wait_window '^About Pipwik$') || fail "the About box did not open from the keyboard"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^About Pipwik$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^About Pipwik$' >/dev/null 2>&1 || fail "OK did not close the About box"

# A second start with a file hands it to the running game and ends at once.
(cd "$work/elsewhere" && timeout 20 "$pipwik" handed.pwk >"$work/second.log" 2>&1) ||
  fail "the second start did not end by itself"
wait_window '^handed\.pwk - Pipwik$' >/dev/null || fail "the running game did not open the handed-over file"
[ "$(xdotool search --name ' - Pipwik$' | wc -l)" -eq 1 ] || fail "a second game window is open"

# File / Exit.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers alt+f
sleep 0.4
xdotool key x
e2e_wait_game_exit

ini=$(find "$TANSY_PREFIX" -iname tnsw.ini | head -n 1)
[ -n "$ini" ] || fail "the settings were not written at exit"
for key in thresh snddot sndfnd sndfnd_delay type hlight tnback perf_fit; do
  grep -q "^$key=" "$ini" || fail "the setting $key was not written"
done
echo "PASS"
