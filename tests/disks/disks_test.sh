#!/usr/bin/env bash
# The disk builder: disk 1 starts the installation, the files are split
# over labelled disks in copying order, each disk has its archive, and the
# setup script passes setuptool's checks. A disk set with a file missing or
# damaged fails those checks with a message naming the file.
#   disks_test.sh BIN_DIR DRAWINGS_DIR MAKE_DISKS
set -euo pipefail
bin=$(realpath "$1")
drawings=$(realpath "$2")
make_disks=$(realpath "$3")
setuptool=$bin/setuptool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home TANSY_PREFIX=$work/tansy XDG_DATA_HOME=$work/home/.local/share
unset TANSY_DRIVES

fail() { echo "FAIL: $*"; exit 1; }

# A drawing of today's screen size does not fit a floppy: disks of 50 MB,
# or twice the largest file (a sanitizer build's game is larger than that).
largest=$(stat -c %s "$bin/pipwik" "$bin/tno_install" "$drawings"/*.PWK | sort -n | tail -n 1)
disk_size=$(( 2 * largest > 50000000 ? 2 * largest : 50000000 ))
"$make_disks" --disk-size $disk_size "$bin" "$drawings" "$work/disks" >"$work/make.log" || fail "make-disks failed"
disks=("$work"/disks/disk*/)
[ ${#disks[@]} -ge 2 ] || fail "the build fits one disk: the split is not tried"
for file in install delme.tmp tnsetup.inf; do
  [ -f "$work/disks/disk1/$file" ] || fail "disk 1 lacks $file"
done
cmp -s "$bin/tno_install" "$work/disks/disk1/delme.tmp" || fail "delme.tmp is not the installer"
[ -x "$work/disks/disk1/install" ] || fail "install cannot be started"
script=$work/disks/disk1/tnsetup.inf
n=${#disks[@]}
for k in $(seq 1 "$n"); do
  size=$(du -sb "$work/disks/disk$k" | cut -f1)
  [ "$size" -le $(( disk_size + 30720 )) ] || fail "disk $k holds $size bytes"
  unzip -l "$work/disks/pipwik-disk$k.zip" >/dev/null || fail "disk $k has no archive"
done
[ "$("$setuptool" get "$script" disks 2)" = '.,"Pipwik disk 2"' ] || fail "disk 2 has no label"
[ "$("$setuptool" get "$script" data defdir)" = 'C:\PIPWIK' ] || fail "no default directory"
list=()
for k in $(seq 1 "$n"); do
  list+=("$work/disks/disk$k")
done
"$setuptool" check "$script" "${list[@]}" >/dev/null || fail "the made script does not pass setuptool check"

# Every cue is on a disk compressed and expands to the cue.
cues=("$bin"/*.WAV)
cue=${cues[0]}
name=$(basename "$cue" .WAV)
packed=$(ls "$work"/disks/disk*/"$name.WA_")
mkdir "$work/out"
"$setuptool" expand "$packed" "$work/out" >/dev/null
cmp -s "$cue" "$work/out/$name.WAV" || fail "$name.WA_ does not expand to the cue"

# A missing file and a damaged one are both named.
rm "$(ls "$work"/disks/disk*/HOUSE.PWK)"
head -c 100 "$packed" >"$packed.cut" && mv "$packed.cut" "$packed"
if "$setuptool" check "$script" "${list[@]}" 2>"$work/check.log"; then
  fail "a damaged disk set passed the checks"
fi
grep -q "lacks HOUSE.PWK" "$work/check.log" || fail "the missing drawing is not named: $(cat "$work/check.log")"
grep -q "$name.WA_ is damaged" "$work/check.log" || fail "the damaged cue is not named: $(cat "$work/check.log")"

# A failed run leaves the last good disks in place.
if "$make_disks" --disk-size 1000 "$bin" "$drawings" "$work/disks" 2>"$work/small.log"; then
  fail "disks smaller than a file were accepted"
fi
grep -q "larger than a disk" "$work/small.log" || fail "no message for a too-small disk"
[ -f "$work/disks/disk1/delme.tmp" ] || fail "a failed run removed the earlier disks"
echo "PASS"
