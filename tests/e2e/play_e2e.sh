#!/usr/bin/env bash
# Plays a shipped drawing like a child: under Xvfb, with a PulseAudio null
# sink as the sound card, it clicks the dots in order at their places on the
# screen, checks from screenshots that a line appears after each click that
# joins two dots and that the picture appears after the last, and checks
# from a recording of the sink that the game was heard.
#   play_e2e.sh PIPWIK PWKTOOL DRAWING.PWK
# With PW_E2E_KEEP=DIR the screenshots are kept in DIR.
set -euo pipefail

pipwik=$(realpath "$1")
pwktool=$(realpath "$2")
drawing=$(realpath "$3")

# shellcheck source=tests/e2e/e2e_lib.sh
source "$(dirname "$0")/e2e_lib.sh"
e2e_need_tools xvfb-run xdotool import convert pulseaudio parecord sox
if [ ! -f "$(dirname "$pipwik")/PWKWELC.WAV" ]; then
  echo "SKIP: the spoken cues were not made (espeak-ng missing at build time)"
  exit 77
fi

e2e_under_xvfb "$0" "$@"

work=$(mktemp -d)
game_pid=
pids=()
trap e2e_cleanup EXIT

e2e_isolate "$work"
unset PULSE_SERVER

# The sound card: a null sink whose monitor we record.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  -L module-native-protocol-unix -L "module-null-sink sink_name=pwsink" >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"
pactl set-default-sink pwsink
parecord -d pwsink.monitor --file-format=wav "$work/heard.wav" &
record_pid=$!
pids+=("$record_pid")

# The only drawing of the folder, so Next Drawing opens it at start.
cp "$drawing" "$work/drawings/"
cd "$work/drawings"
"$pipwik" >"$work/game.log" 2>&1 &
game_pid=$!

for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name ' - Pipwik$' >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool search --onlyvisible --name ' - Pipwik$' >/dev/null 2>&1 || fail "the game's window did not appear"
sleep 1.5


# The drawing's size and dots, from the file itself.
info=$("$pwktool" info "$drawing")
read -r width height < <(sed -n 's/^picture: \([0-9]*\) x \([0-9]*\).*/\1 \2/p' <<<"$info")
mapfile -t dots < <(sed -n 's/^dot [0-9]*: number \([0-9]*\) at (\(-\?[0-9]*\), \(-\?[0-9]*\)).*/\1 \2 \3/p' <<<"$info")
[ "${#dots[@]}" -gt 1 ] || fail "no dots in $drawing"

# The drawing's corner on the screen: the view starts at 100 % and unscrolled,
# so the white fill that hides the picture begins at the view's corner. It
# is the first white pixel of a row through the middle of the drawing, and
# of a column just inside its left edge.
# The first drawing may still be on its way on a slow machine.
for _ in $(seq 1 20); do
  shot start
  [ "$(convert "$work/start.png" -format "%k" info:)" -gt 4 ] && break
  sleep 0.3
done
row=$(convert "$work/start.png" -crop "1280x1+0+$((height / 2 + 40))" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $1; found = 1 }')
[ -n "$row" ] || fail "no drawing on the screen"
origin_x=$row
column=$(convert "$work/start.png" -crop "1x1024+$((origin_x + 2))+0" +repage txt:- |
  awk -F'[,:]' 'NR > 1 && /#FFFFFF/ && !found { print $2; found = 1 }')
origin_y=$column
echo "drawing at ($origin_x, $origin_y), $width x $height, ${#dots[@]} dots"

# The share of the drawing's area that is not the white fill.
drawn_share() {
  convert "$work/$1.png" -crop "${width}x${height}+${origin_x}+${origin_y}" +repage \
    -fill black +opaque "#FFFFFF" -fill white -opaque "#FFFFFF" -negate -format "%[fx:mean]" info:
}

previous=$(drawn_share start)
index=0
for dot in "${dots[@]}"; do
  read -r number x y <<<"$dot"
  index=$((index + 1))
  xdotool mousemove --sync $((origin_x + x)) $((origin_y + y))
  sleep 0.15
  xdotool click 1
  joins=$([ "$number" -gt 1 ] && [ "$index" -lt "${#dots[@]}" ] && echo 1 || echo 0)
  # A slow machine may take a moment to repaint: look again for a while.
  for _ in $(seq 1 10); do
    sleep 0.3
    shot "click$index"
    now=$(drawn_share "click$index")
    [ "$joins" -eq 1 ] || break
    awk -v a="$now" -v b="$previous" 'BEGIN { exit !(a > b) }' && break
  done
  if [ "$joins" -eq 1 ]; then
    awk -v a="$now" -v b="$previous" 'BEGIN { exit !(a > b) }' ||
      fail "no line appeared after the click on dot $index ($previous -> $now)"
  fi
  previous=$now
done

# After the last dot the picture shows instead of the white fill.
for _ in $(seq 1 10); do
  awk -v s="$previous" 'BEGIN { exit !(s > 0.5) }' && break
  sleep 0.3
  shot final
  previous=$(drawn_share final)
done
awk -v s="$previous" 'BEGIN { exit !(s > 0.5) }' || fail "the picture did not appear ($previous of the area drawn)"

sleep 2
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
kill "$record_pid" 2>/dev/null || true
wait "$record_pid" 2>/dev/null || true
peak=$(sox "$work/heard.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
echo "loudest sample heard: $peak"
awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.05) }' || fail "nothing was heard on the sound card"
# A paint that could not begin is a repaint lost on the screen.
if grep -q "QPainter::begin" "$work/game.log"; then
  fail "a paint could not begin while the game was played"
fi
echo "PASS"
