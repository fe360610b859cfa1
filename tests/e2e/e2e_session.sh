# Shared by the end-to-end scripts (sourced, not run): the real game under
# Xvfb in a private home, prefix and runtime folder that go when the script
# ends, and the waits for windows.
#
#   e2e_session [TOOL...] -- "$@"   skips (77) without a tool, runs the
#                                   script again under Xvfb, makes $work and
#                                   the isolated environment, sets the cleanup
# PW_E2E_KEEP=DIR keeps the screenshots ($work/*.png) in DIR for a look.

e2e_session() {
  local tool
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }
    shift
  done
  shift || true
  for tool in xvfb-run xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  # The script runs again inside a virtual screen, once.
  if [ -z "${PW_E2E_INNER:-}" ]; then
    export PW_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
  fi
  work=$(mktemp -d)
  game_pid=
  trap e2e_cleanup EXIT
  export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TANSY_PREFIX=$work/tansy
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/drawings"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset TANSY_DRIVES
  export QT_QPA_PLATFORM=xcb
}

e2e_cleanup() {
  if [ -n "${PW_E2E_KEEP:-}" ]; then
    mkdir -p "$PW_E2E_KEEP" && cp "$work"/*.png "$PW_E2E_KEEP"/ 2>/dev/null || true
  fi
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  if [ -s "$work/game.log" ]; then
    echo "--- the game's output:"
    tail -n 30 "$work/game.log"
  fi
  exit 1
}

# Waits for a visible window whose name matches; prints its id.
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
