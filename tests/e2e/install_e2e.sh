#!/usr/bin/env bash
# A family installs the game from fixture disks under Xvfb, as a person
# would: Return at the welcome, a destination typed, the copy with the logo
# filling, disk 2 asked for and its place typed, the completion message.
# Then the files, the associations and the menu entries are there, the
# desktop's validator accepts the entries, and the game starts from its
# entry's Exec line in its Path and shows a drawing.
#   install_e2e.sh TNO_INSTALL PIPWIK SETUPTOOL DRAWING
set -euo pipefail

installer=$(realpath "$1")
pipwik=$(realpath "$2")
setuptool=$(realpath "$3")
drawing=$(realpath "$4")

source "$(dirname "$0")/e2e_lib.sh"
e2e_need_tools xvfb-run xdotool import convert desktop-file-validate
e2e_under_xvfb "$0" "$@"

work=$(mktemp -d)
pids=()
trap e2e_cleanup EXIT

e2e_isolate "$work"

# Disk 1 holds the script, the game and its read-me; disk 2, in a drive of
# its own, a compressed drawing. The script looks for disk 2 beside disk 1.
disk1=$work/disk1 disk2=$work/disk2
mkdir -p "$disk1" "$disk2"
export TANSY_DRIVES="A=$disk1;D=$disk2"
cp "$pipwik" "$disk1/PIPWIK.EXE"
printf 'Connect the dots!\r\n' >"$disk1/README.TXT"
"$setuptool" compress "$drawing" "$disk2/HOUSE.PW_" >/dev/null
total=$(( $(stat -c %s "$disk1/PIPWIK.EXE") + $(stat -c %s "$disk2/HOUSE.PW_") ))
cat >"$disk1/tnsetup.inf" <<SCRIPT
[data]
defdir = C:\\PIPWIK
[needed.space]
minspace = 100000
maxbar = $total
[dialog]
caption = "Pipwik Setup"
[disks]
1 = ., "Pipwik disk 1"
2 = .\\DISK2, "Pipwik disk 2"
[app.copy.appstuff]
#files, 0:
[files]
1:PIPWIK.EXE,,,"Copying Pipwik"
1:README.TXT,,,"Copying the read me"
2:HOUSE.PW_,,COMP,"Copying a drawing"
SCRIPT

# Cyan pixels of the colour logo in a screenshot of the root window.
cyan_pixels() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque '#00FFFF' -fill white -opaque '#00FFFF' \
    -format '%[fx:int(mean*w*h)]' info:
}

# The installer is started from disk 1 with the directory to install from.
(cd "$disk1" && exec "$installer" 'A:\') >"$work/installer.log" 2>&1 &
pids+=($!)
installer_pid=$!

main=$(wait_window '^Pipwik Installation$') || fail "the installer's window did not appear"
sleep 1.5
[ "$(cyan_pixels)" -gt 1000 ] || [ "$(cyan_pixels)" -gt 1000 ] || fail "the welcome's logo does not blink in colour"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --window "$main" Return

e2e_choose_destination 'c:\pipwik'

# Disk 2 is not where the script says: the prompt asks for it.
prompt=$(wait_window '^Pipwik Setup$') || fail "disk 2 was not asked for"
[ "$(cyan_pixels)" -gt 1000 ] || fail "the logo did not fill with colour while disk 1 was copied"
[ -x "$TANSY_PREFIX/drive_c/PIPWIK/PIPWIK.EXE" ] || fail "the game was not copied before disk 2 was asked for"
xdotool windowfocus --sync "$prompt" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a BackSpace
xdotool type --delay 20 'D:\'
xdotool key Return

# The completion message: a second window of the installer's name.
wait_count '^Pipwik Installation$' 2 || fail "no completion message"
box=$(xdotool search --onlyvisible --name '^Pipwik Installation$' | tail -n 1)
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 1 100); do
  kill -0 "$installer_pid" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$installer_pid" 2>/dev/null || fail "the installer did not end after the completion message"

dest=$TANSY_PREFIX/drive_c/PIPWIK
cmp -s "$pipwik" "$dest/PIPWIK.EXE" || fail "PIPWIK.EXE is not the game"
cmp -s "$drawing" "$dest/HOUSE.PWK" || fail "the drawing was not expanded under its own name"
grep -q 'TNOrrin' "$TANSY_PREFIX/drive_c/WINDOWS/REG.DAT" || fail "the associations were not registered"

apps=$XDG_DATA_HOME/applications
game_entry=$apps/tansy-tansy-software-pipwik.desktop
readme_entry=$apps/tansy-tansy-software-read-me.desktop
[ -f "$game_entry" ] && [ -f "$readme_entry" ] || fail "the menu entries were not written"
[ -f "$XDG_CONFIG_HOME/menus/applications-merged/tansy-tansy-software.menu" ] || fail "no menu folder"
desktop-file-validate "$game_entry" "$readme_entry" || fail "the desktop's validator refuses the entries"
grep -q '^Exec=xdg-open ".*/README.TXT"$' "$readme_entry" || fail "Read Me does not open the text file"

# The game starts as the menu starts it: its Exec line in its Path.
exec_line=$(sed -n 's/^Exec=//p' "$game_entry")
path_dir=$(sed -n 's/^Path=//p' "$game_entry")
eval "set -- $exec_line"
(cd "$path_dir" && exec "$@") >"$work/game.log" 2>&1 &
pids+=($!)
game=$(wait_window '^HOUSE\.PWK - Pipwik$') || fail "the installed game did not open the drawing of its folder"
sleep 1
import -window "$game" "$work/game.png"
colours=$(convert "$work/game.png" -format '%k' info:)
[ "$colours" -gt 2 ] || fail "the game's window shows no drawing"
if [ -n "${PW_E2E_SHOT:-}" ]; then
  cp "$work/game.png" "$PW_E2E_SHOT"
fi
echo "PASS"
