# Shell helpers of the end-to-end tests: a private X display with a window manager, the real
# program, a clean close. Each test gets its own display, so they may run side by side.
set -euo pipefail

E2E_TMP=$(mktemp -d)
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_SCALE_FACTOR

e2e_cleanup() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls a command for up to 10 seconds.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# X servers that look for a free display at the same moment can unlink each other's sockets; the
# tests start theirs one at a time (the Python drivers take the same lock).
start_display() {
  exec 9>>/tmp/.dorviks-x-start.lock
  flock 9
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_TMP/display" 9>&- >/dev/null 2>&1 &
  XVFB_PID=$!
  wait_for test -s "$E2E_TMP/display" || fail "Xvfb did not start"
  flock -u 9
  exec 9>&-
  export DISPLAY=":$(cat "$E2E_TMP/display")"
  # Of several started at once, one now and then ends at once, silently; started again, it runs.
  for _ in 1 2 3; do
    openbox >/dev/null 2>&1 &
    WM_PID=$!
    wait_for wm_ready && kill -0 "$WM_PID" 2>/dev/null && return 0
  done
  fail "the window manager did not start"
}
wm_ready() { ! kill -0 "$WM_PID" 2>/dev/null || wmctrl -m; }

# Starts the game; its standard output and error go to files the test reads at the end.
start_game() {
  "$DORVIKS" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  GAME_PID=$!
  wait_for xdotool search --onlyvisible --name '^The Dorviks$' || fail "the game's window did not appear"
  GAME_WINDOW=$(xdotool search --onlyvisible --name '^The Dorviks$' | head -1)
}

# Closes the game's window as its close button does, and checks that the program ends at once,
# with status 0 and nothing printed.
close_game_and_expect_clean_exit() {
  wmctrl -i -c "$GAME_WINDOW"
  for _ in $(seq 50); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "the program still runs after its window was closed"; fi
  status=0
  wait "$GAME_PID" || status=$?
  GAME_PID=
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ ! -s "$E2E_TMP/stdout" ] || fail "printed on standard output: $(cat "$E2E_TMP/stdout")"
  [ ! -s "$E2E_TMP/stderr" ] || fail "printed on standard error: $(cat "$E2E_TMP/stderr")"
}
