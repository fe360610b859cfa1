# Shared by the end-to-end scripts: source it after `set -euo pipefail`.
#   e2e_start TOOL...   skips (exit 77) when a tool is missing, runs the
#                       script again under Xvfb, makes $work and points
#                       HOME, XDG_* and TANSY_PREFIX into it.
#   fail MESSAGE        reports the failure with the game's last output.
#   wait_window RE      prints the id of the first visible window whose
#                       name matches, within ten seconds.
#   wait_gone RE        waits until no visible window's name matches.
#   shot NAME           takes a screenshot as $work/NAME.png.
# The caller sets `trap cleanup EXIT` with its own cleanup.

e2e_start() {
  local tool
  for tool in xvfb-run xdotool import convert "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  if [ -z "${PW_E2E_INNER:-}" ]; then
    export PW_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${E2E_ARGS[@]}"
  fi
  work=$(mktemp -d)
  export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TANSY_PREFIX=$work/tansy
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/drawings"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset TANSY_DRIVES
  export QT_QPA_PLATFORM=xcb
}

fail() {
  echo "FAIL: $*"
  if [ -s "$work/game.log" ]; then
    echo "--- the game's output:"
    tail -n 30 "$work/game.log"
  fi
  exit 1
}

wait_window() {
  local pattern=$1 id=
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

wait_gone() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

shot() { import -window root "$work/$1.png"; }
