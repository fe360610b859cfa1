# Shared steps of the end-to-end tests, sourced by each script.

# Skips the test (exit 77) unless every named tool is installed.
e2e_need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# Runs the calling script again inside a fresh X server, once.
e2e_under_xvfb() {
  if [ -z "${PW_E2E_INNER:-}" ]; then
    export PW_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

# Points the home, XDG and prefix folders into the work folder, so that
# nothing is written into the real home directory.
e2e_isolate() {
  local work=$1
  export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
  export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run TANSY_PREFIX=$work/tansy
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/drawings"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset TANSY_DRIVES
  export QT_QPA_PLATFORM=xcb
  # No session bus, and none started: without an address the bus library
  # forks a launcher from whichever thread asks first, and a child forked
  # under the sanitizers can hang on their allocator's lock before exec.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/run/no-session-bus
}

# Waits for a visible window whose name matches; prints its id. A loaded
# machine may take many seconds to show a window, so the wait is long; it
# ends as soon as the window is there.
wait_window() {
  local pattern=$1 id=
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The usual start of a script: skips unless xvfb-run, xdotool, ImageMagick
# and the named tools are there, runs the script again under Xvfb with the
# arguments in E2E_ARGS, and makes the isolated work folder $work.
e2e_start() {
  e2e_need_tools xvfb-run xdotool import convert "$@"
  e2e_under_xvfb "$0" "${E2E_ARGS[@]}"
  work=$(mktemp -d)
  e2e_isolate "$work"
}

# Ends what the script started (the game in $game_pid, any other program
# in the array pids), keeps the screenshots when PW_E2E_KEEP names a
# folder, and removes the work folder. Each script traps EXIT with it.
e2e_cleanup() {
  if [ -n "${PW_E2E_KEEP:-}" ]; then
    mkdir -p "$PW_E2E_KEEP" && cp "$work"/*.png "$PW_E2E_KEEP"/ 2>/dev/null || true
  fi
  local pid
  for pid in ${game_pid:-} ${pids[@]+"${pids[@]}"}; do
    kill "$pid" 2>/dev/null || true
  done
  # A moment for each to go, so that none still writes into the folder.
  for pid in ${game_pid:-} ${pids[@]+"${pids[@]}"}; do
    for _ in $(seq 1 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  done
  rm -rf "$work"
}

# Waits for the game to end by itself after File / Exit, and fails unless
# it ended within ten seconds with status 0.
e2e_wait_game_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit after File / Exit"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

# In the installer's destination dialog: the folder typed over the proposed
# one, and Continue; the dialog must close.
e2e_choose_destination() {
  local dialog
  dialog=$(wait_window '^Pipwik Setup$') || fail "the destination dialog did not open"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_gone '^Pipwik Setup$' || fail "the destination dialog did not close"
}

# Reports the failure with the windows on the screen and the last output of
# every program the script started (its *.log files), and ends the script.
# PW_E2E_SHOT names a file that keeps a screenshot of that moment.
fail() {
  echo "FAIL: $*"
  echo "--- windows:"
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $(xdotool getwindowname "$id" 2>/dev/null)"
  done
  if [ -n "${PW_E2E_SHOT:-}" ]; then
    import -window root "$PW_E2E_SHOT" 2>/dev/null || true
  fi
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):"; tail -n 40 "$log"; }
  done
  exit 1
}

# Waits for a dialog and gives it the keyboard; prints its id. Without a
# window manager a new window may not have the input focus yet when it is
# shown, and keys sent to the window it blocks are dropped.
wait_dialog() {
  local id
  id=$(wait_window "$1") || return 1
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.5
  echo "$id"
}

# Waits until no visible window's name matches.
wait_gone() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# A screenshot of the whole screen as $work/NAME.png.
shot() { import -window root "$work/$1.png"; }

# Waits until at least count visible windows match.
wait_count() {
  local pattern=$1 count=$2
  for _ in $(seq 1 150); do
    [ "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | wc -l)" -ge "$count" ] && return 0
    sleep 0.1
  done
  return 1
}
