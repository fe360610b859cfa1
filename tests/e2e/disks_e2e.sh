#!/usr/bin/env bash
# A family installs the game from the disks a build makes, under Xvfb, as a
# person would: the archives unpacked, install started from disk 1, Return
# at the installer's welcome, a destination typed, disk 2 asked for by its
# label and its place typed, the completion message. Then the game started
# from its menu entry shows one of the drawings that came with it.
#   disks_e2e.sh BIN_DIR DRAWINGS_DIR MAKE_DISKS
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

bin=$(realpath "$1")
drawings=$(realpath "$2")
make_disks=$(realpath "$3")

e2e_need_tools xvfb-run xdotool import convert zip unzip
e2e_under_xvfb "$0" "$@"

work=$(mktemp -d)
pids=()
trap e2e_cleanup EXIT
e2e_isolate "$work"

# Disks large enough that the set is two: the set is made once on one
# large disk to learn its size, then on disks of 60 % of that.
"$make_disks" --disk-size 1000000000 "$bin" "$drawings" "$work/disks" >"$work/make.log" 2>&1 ||
  fail "the disks could not be made"
whole=$(du -sb "$work/disks/disk1" | cut -f1)
"$make_disks" --disk-size $(( whole * 6 / 10 )) "$bin" "$drawings" "$work/disks" >"$work/make.log" 2>&1 ||
  fail "the disks could not be made"
[ -d "$work/disks/disk2" ] && [ ! -d "$work/disks/disk3" ] || fail "the set is not two disks"

# The archives unpacked as they arrive; each disk goes into its own drive.
mkdir -p "$work/media" "$work/tmp"
(cd "$work/media" && unzip -q "$work/disks/pipwik-disk1.zip" && unzip -q "$work/disks/pipwik-disk2.zip")
export TANSY_DRIVES="A=$work/media/disk1;D=$work/media/disk2"
export TEMP=$work/tmp

(cd "$work/media/disk1" && exec ./install) >"$work/install.log" 2>&1 || fail "install did not start the installer"
[ -x "$work/tmp/delme.tmp" ] && [ -f "$work/tmp/tnsetup.inf" ] || fail "the installer and its script are not in TEMP"

main=$(wait_window '^Pipwik Installation$') || fail "the installer's window did not appear"
sleep 1
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" Return

e2e_choose_destination 'c:\pipwik'

prompt=$(wait_window '^Pipwik Setup$') || fail "disk 2 was not asked for"
[ -x "$TANSY_PREFIX/drive_c/PIPWIK/PIPWIK.EXE" ] || fail "disk 1 was not copied before disk 2 was asked for"
xdotool windowfocus --sync "$prompt" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 'D:\'
xdotool key Return

wait_count '^Pipwik Installation$' 2 || fail "no completion message"
box=$(xdotool search --onlyvisible --name '^Pipwik Installation$' | tail -n 1)
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_gone '^Pipwik Installation$' || fail "the installer did not end after the completion message"

dest=$TANSY_PREFIX/drive_c/PIPWIK
cmp -s "$bin/pipwik" "$dest/PIPWIK.EXE" || fail "PIPWIK.EXE is not the game"
cmp -s "$bin/PWSOUND.SO" "$dest/PWSOUND.SO" || fail "PWSOUND.SO is not the game's sound module"
for cue in "$bin"/*.WAV; do
  cmp -s "$cue" "$dest/$(basename "$cue")" || fail "the cue $(basename "$cue") was not expanded"
done
for page in "$bin"/help/pipwik/*; do
  cmp -s "$page" "$dest/help/pipwik/$(basename "$page")" || fail "the help page $(basename "$page") is missing"
done
for picture in "$drawings"/*.PWK; do
  [ -f "$dest/$(basename "$picture")" ] || fail "the drawing $(basename "$picture") is missing"
done
[ -f "$dest/README.TXT" ] || fail "no README.TXT"

entry=$XDG_DATA_HOME/applications/tansy-tansy-software-pipwik.desktop
[ -f "$entry" ] || fail "the game has no menu entry"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path_dir=$(sed -n 's/^Path=//p' "$entry")
eval "set -- $exec_line"
(cd "$path_dir" && exec "$@") >"$work/game.log" 2>&1 &
pids+=($!)
game=$(wait_window '\.PWK - Pipwik$') || fail "the installed game did not open a drawing"
sleep 1
import -window "$game" "$work/game.png"
[ "$(convert "$work/game.png" -format '%k' info:)" -gt 2 ] || fail "the game's window shows no drawing"
# The game loads its sound module from start; by now it has said if it could not.
! grep -q "no sound:" "$work/game.log" || fail "the installed game has no sound: $(cat "$work/game.log")"
echo "PASS"
