#!/usr/bin/env bash
# Makes the installation disks of the game from a build: folders disk1/,
# disk2/, ... and one archive per disk. Disk 1 holds the launcher (install),
# the installer (as delme.tmp) and the setup script; the files the game
# needs follow in the order the installer copies them, so that it never
# asks for an earlier disk again:
#   the game, its sound module and its read-me, the program manager's stand-in, the help
#   pages, the drawings, and the spoken cues compressed as .WA_ (last, so
#   that a family that leaves the voices out never needs their disks).
#
#   make-disks.sh [--disk-size BYTES] BIN_DIR DRAWINGS_DIR OUT_DIR
#
# BIN_DIR is the build's program folder (pipwik, PWSOUND.SO, tno_install,
# INSTALL, progman, setuptool, the .WAV cues and help/pipwik/). The script is
# checked with setuptool against the finished disks.
set -euo pipefail

disk_size=734003200  # a CD; a drawing of 1200 x 640 does not fit a floppy
if [ "${1:-}" = "--disk-size" ]; then
  disk_size=$2
  shift 2
fi
if [ $# -ne 3 ]; then
  echo "usage: make-disks.sh [--disk-size BYTES] BIN_DIR DRAWINGS_DIR OUT_DIR" >&2
  exit 2
fi
bin=$(realpath "$1")
drawings=$(realpath "$2")
out=$3
here=$(dirname "$(realpath "$0")")
setuptool=$bin/setuptool

for program in pipwik tno_install INSTALL progman setuptool; do
  [ -x "$bin/$program" ] || { echo "make-disks: $bin/$program is missing: build first" >&2; exit 1; }
done
[ -f "$bin/PWSOUND.SO" ] || { echo "make-disks: $bin/PWSOUND.SO is missing: build first" >&2; exit 1; }
shopt -s nullglob
cues=("$bin"/*.WAV)
pages=("$bin"/help/pipwik/*)
pictures=("$drawings"/*.PWK)
[ ${#pictures[@]} -gt 0 ] || { echo "make-disks: no drawings (*.PWK) in $drawings" >&2; exit 1; }
[ ${#pages[@]} -gt 0 ] || { echo "make-disks: no help pages in $bin/help/pipwik" >&2; exit 1; }
[ ${#cues[@]} -gt 0 ] || echo "make-disks: no spoken cues in $bin: the disks will have no voices" >&2

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

# The files to place, in copying order: host file | name on the disk |
# section | compressed (COMP or empty) | status text.
files=()
add() { files+=("$1|$2|$3|$4|$5"); }
add "$bin/pipwik" PIPWIK.EXE program "" "Copying Pipwik"
# The game loads its sound device from beside itself.
add "$bin/PWSOUND.SO" PWSOUND.SO program "" "Copying Pipwik"
add "$here/README.TXT" README.TXT program "" "Copying the read me"
add "$bin/progman" PROGMAN.EXE system "" "Copying the program manager"
for page in "${pages[@]}"; do
  add "$page" "$(basename "$page")" help "" "Copying the help pages"
done
for picture in "${pictures[@]}"; do
  add "$picture" "$(basename "$picture")" drawings "" "Copying the drawings"
done
for cue in "${cues[@]}"; do
  name=$(basename "$cue" .WAV)
  "$setuptool" compress "$cue" "$staging/$name.WA_" >/dev/null
  add "$staging/$name.WA_" "$name.WA_" cues COMP "Copying the voices"
done

size_of() { stat -c %s "$1"; }
# The installer's disk characters: 1 to 9, then the letters.
disk_chars=123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ
disk_char() { echo "${disk_chars:$(( $1 - 1 )):1}"; }

# The disks are made beside the output and put in its place when complete:
# a failed run leaves the disks of the last good one.
final=$out
out=$staging/disks
# Disk 1 starts with the launcher, the installer and room for the script
# (the installer reads at most 30720 bytes of it).
mkdir -p "$out/disk1"
cp "$bin/INSTALL" "$out/disk1/install"
cp "$bin/tno_install" "$out/disk1/delme.tmp"
used=$(( $(size_of "$bin/INSTALL") + $(size_of "$bin/tno_install") + 30720 ))
disk=1
placed=()
maxbar=0
minspace=0
for entry in "${files[@]}"; do
  IFS='|' read -r host name section comp text <<<"$entry"
  size=$(size_of "$host")
  if [ "$size" -gt "$disk_size" ]; then
    echo "make-disks: $name ($size bytes) is larger than a disk of $disk_size bytes" >&2
    exit 1
  fi
  if [ $(( used + size )) -gt "$disk_size" ]; then
    disk=$(( disk + 1 ))
    [ "$disk" -le ${#disk_chars} ] || { echo "make-disks: more than ${#disk_chars} disks needed; give a larger --disk-size" >&2; exit 1; }
    used=0
    mkdir -p "$out/disk$disk"
  fi
  cp "$host" "$out/disk$disk/$name"
  used=$(( used + size ))
  placed+=("$disk|$name|$section|$comp|$text")
  maxbar=$(( maxbar + size ))
  if [ -n "$comp" ]; then
    minspace=$(( minspace + $(size_of "${cues[0]%/*}/${name%.WA_}.WAV") ))
  else
    minspace=$(( minspace + size ))
  fi
done

# The script: every disk is looked for where the last one was (a floppy in
# the same drive), so the installer asks for each by its label.
script=$out/disk1/tnsetup.inf
{
  printf '; Pipwik installation disks, made by make-disks.sh\r\n'
  printf '[data]\r\ndefdir = C:\\PIPWIK\r\n'
  printf '[needed.space]\r\nminspace = %d\r\nmaxbar = %d\r\n' "$minspace" "$maxbar"
  printf '[dialog]\r\ncaption = "Pipwik Setup"\r\n'
  printf '[disks]\r\n'
  for k in $(seq 1 "$disk"); do
    printf '%s = ., "Pipwik disk %d"\r\n' "$(disk_char "$k")" "$k"
  done
  printf '[app.copy.appstuff]\r\n#program, 0:\r\n#system, SYSTEM\r\n#helpdir, 0:help\r\n'
  printf '#help, 0:help\\pipwik\r\n#drawings, 0:\r\n#cues, 0:\r\n'
  # The help folder's parent is made by a section whose one line is
  # skipped: the installer creates only the last level of a destination.
  printf '[helpdir]\r\n1:*\r\n'
  for section in program system help drawings cues; do
    printf '[%s]\r\n' "$section"
    for entry in "${placed[@]}"; do
      IFS='|' read -r d name s comp text <<<"$entry"
      if [ "$s" = "$section" ]; then
        printf '%s:%s,,%s,"%s"\r\n' "$(disk_char "$d")" "$name" "$comp" "$text"
      fi
    done
  done
} >"$script"
[ "$(size_of "$script")" -le 30720 ] || { echo "make-disks: the setup script outgrew 30720 bytes" >&2; exit 1; }

disks=()
for k in $(seq 1 "$disk"); do
  disks+=("$out/disk$k")
done
"$setuptool" check "$script" "${disks[@]}"

# One archive per disk, named after its label.
for k in $(seq 1 "$disk"); do
  (cd "$out" && zip -q -r -X "pipwik-disk$k.zip" "disk$k")
done
rm -rf "$final"
mkdir -p "$(dirname "$final")"
mv "$out" "$final"
echo "make-disks: $disk disks in $final"
