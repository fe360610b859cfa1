#!/usr/bin/env bash
# The Debian package made from this build: its contents are where Debian
# and the desktop look for them, lintian finds no error, dpkg installs it
# into a scratch root where the game finds its cues, help pages and
# drawings beside /usr/share, the game started as its desktop entry says
# opens a shipped drawing, and dpkg -r removes every file it installed.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
for tool in cpack dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack --config CPackConfig.cmake -B "$work/out" -D CPACK_OUTPUT_FILE_PREFIX="$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/pipwik_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/pipwik /usr/lib/pipwik/PWSOUND.SO /usr/bin/pwktool /usr/bin/setuptool /usr/share/applications/pipwik.desktop \
    /usr/share/mime/packages/pipwik.xml /usr/share/icons/hicolor/32x32/apps/pipwik.png \
    /usr/share/icons/hicolor/32x32/mimetypes/application-x-pipwik-document.png \
    /usr/share/icons/hicolor/64x64/apps/pipwik.png \
    /usr/share/pipwik/help/pipwik/index.html /usr/share/doc/pipwik/copyright /usr/share/doc/pipwik/changelog.gz; do
  grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
grep -q '^/usr/share/pipwik/drawings/.*\.PWK$' "$work/contents" || fail "the package has no drawings"
if ls "$build"/bin/*.WAV >/dev/null 2>&1; then
  grep -qx /usr/share/pipwik/WIN.WAV "$work/contents" || fail "the package has no cues"
fi
! grep -q '^/usr/bin/\(tno_install\|INSTALL\|install\)$' "$work/contents" || fail "the disk programs are in the package"

if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian.log" 2>&1 || true
  ! grep -q '^E:' "$work/lintian.log" || fail "lintian finds errors: $(grep '^E:' "$work/lintian.log")"
fi
if command -v desktop-file-validate >/dev/null; then
  dpkg-deb -x "$deb" "$work/x"
  desktop-file-validate "$work/x/usr/share/applications/pipwik.desktop" || fail "the desktop entry is not valid"
fi

# Installing needs a dpkg database in the scratch root and root's right to
# give the files their owner.
if [ "$(id -u)" -ne 0 ]; then
  echo "PASS (contents only: installing needs root)"
  exit 0
fi
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log=/dev/null --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
  fail "dpkg -i failed: $(cat "$work/dpkg.log")"
[ -x "$root/usr/bin/pipwik" ] || fail "the game is not installed"
entry=$root/usr/share/applications/pipwik.desktop
grep -qx 'Exec="/usr/bin/pipwik" %f' "$entry" || fail "the desktop entry does not start the installed game"
# The installed game, started as its desktop entry says (the entry's
# program inside the scratch root) in the shipped drawings, opens one.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  # The main group's command; the entry's actions (Print) have their own.
  exec_line=$(awk '/^\[/ { group = $0 } group == "[Desktop Entry]" && sub(/^Exec=/, "") { print; exit }' "$entry")
  eval "set -- $exec_line"
  export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TANSY_PREFIX=$work/tansy QT_QPA_PLATFORM=xcb
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  (cd "$root/usr/share/pipwik/drawings" && xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" >"$2" 2>&1 &
    game=$!
    for _ in $(seq 1 150); do
      if xdotool search --onlyvisible --name "\.PWK - Pipwik$" >/dev/null 2>&1; then
        kill "$game"
        exit 0
      fi
      sleep 0.1
    done
    kill "$game"
    exit 1' _ "$root$1" "$work/game.log") || fail "the installed game did not open a drawing: $(cat "$work/game.log")"
  # The game loads its sound module from start; by its window it has said if it could not.
  ! grep -q "no sound:" "$work/game.log" || fail "the installed game has no sound: $(cat "$work/game.log")"
fi

dpkg --root="$root" --log=/dev/null --force-script-chrootless -r pipwik >"$work/dpkg-r.log" 2>&1 ||
  fail "dpkg -r failed: $(cat "$work/dpkg-r.log")"
left=
if [ -d "$root/usr" ]; then
  left=$(find "$root/usr" -type f -print -quit)
fi
[ -z "$left" ] || fail "dpkg -r left files: $left"
echo "PASS"
