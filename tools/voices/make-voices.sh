#!/usr/bin/env bash
# Makes the game's spoken cues with espeak-ng: the numbers 1 to 20, every ten
# from 30 to 990, the letters A to Z, and the phrases PWKWELC (welcome), BYE,
# FIND (find the next dot) and WIN (well done). Each becomes NAME.WAV in the
# output folder, the name the game plays it by (7.WAV, 30.WAV, A.WAV...).
#
#   make-voices.sh [--language LANG] [--voice VARIANT] [--phrases FILE] OUTDIR
#
# LANG is any language espeak-ng speaks (default en); the phrases come from
# phrases/LANG.txt beside this script or from FILE ("NAME<tab>text" lines).
# The voice is a friendly variant, slow and a little higher than usual, for
# small children who hear each number while they draw.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
language=en
voice=f3
phrases=
speed=125     # words per minute; espeak-ng's own pace is 175
pitch=62      # 0..99, 50 is espeak-ng's own
amplitude=85  # 0..200, 100 is espeak-ng's own, at which a few languages' voices clip
outdir=

die() {
  echo "make-voices: $*" >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
    --language) language=${2:?--language needs a value}; shift 2 ;;
    --voice) voice=${2:?--voice needs a value}; shift 2 ;;
    --phrases) phrases=${2:?--phrases needs a file}; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) die "unknown option $1" ;;
    *) [ -z "$outdir" ] || die "only one output folder"; outdir=$1; shift ;;
  esac
done
[ -n "$outdir" ] || die "usage: make-voices.sh [--language LANG] [--voice VARIANT] [--phrases FILE] OUTDIR"
command -v espeak-ng >/dev/null || die "espeak-ng is not installed (apt-get install espeak-ng)"
case "$language" in
  *[!A-Za-z0-9-]*|'') die "'$language' is not a language name" ;;
esac
case "$voice" in
  *[!A-Za-z0-9_-]*|'') die "'$voice' is not a voice variant name" ;;
esac
espeak-ng -v "$language" -q "1" 2>/dev/null || die "espeak-ng does not speak '$language' (see espeak-ng --voices)"
[ -n "$phrases" ] || phrases=$here/phrases/$language.txt
[ -f "$phrases" ] || die "no phrases for '$language': write them to a file like $here/phrases/en.txt and give it with --phrases"

# The phrase of a cue from the phrase file; every one of them must be there.
phrase() {
  local text
  text=$(awk -F '\t' -v name="$1" '$1 == name { print $2; exit }' "$phrases")
  [ -n "$text" ] || die "$phrases has no line for $1"
  printf '%s' "$text"
}

mkdir -p "$outdir"
speaker="$language+$voice"

# Writes one cue through a temporary file, so that an interrupted run never
# leaves a cut wave file under a cue name. Without the final pause (-z) the
# parts of a label follow each other as one word ("thirty" "seven") and the
# number follows "find the next dot" at once.
speak() {
  local name=$1 markup=$2 text=$3
  local tmp="$outdir/.$name.WAV.tmp"
  local options=(-v "$speaker" -s "$speed" -p "$pitch" -a "$amplitude" -g 4 -z -w "$tmp")
  if [ "$markup" = ssml ]; then
    options+=(-m)
  fi
  espeak-ng "${options[@]}" "$text"
  [ -s "$tmp" ] || die "espeak-ng wrote nothing for $name"
  mv -f "$tmp" "$outdir/$name.WAV"
}

for n in $(seq 1 20) $(seq 30 10 990); do
  speak "$n" plain "$n"
done
for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
  # Spelled as a letter: alone, "A" is a word in several languages.
  speak "$letter" ssml "<say-as interpret-as=\"characters\">$letter</say-as>"
done
for cue in PWKWELC BYE FIND WIN; do
  speak "$cue" plain "$(phrase "$cue")"
done
