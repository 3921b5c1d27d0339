# End-to-end helpers: a private X display with a window manager, the real program, the mouse.
# Sourced by the e2e tests; each test gets its own display, so they may run side by side.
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

start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$E2E_TMP/display" >/dev/null 2>&1 &
  XVFB_PID=$!
  wait_for test -s "$E2E_TMP/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$E2E_TMP/display")"
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  wait_for wmctrl -m || fail "the window manager did not start"
}

# Starts the game; its standard output and error go to files the test reads at the end.
start_game() {
  "$DORVIKS" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  GAME_PID=$!
  wait_for xdotool search --onlyvisible --name '^The Dorviks$' || fail "the game's window did not appear"
  GAME_WINDOW=$(xdotool search --onlyvisible --name '^The Dorviks$' | head -1)
}

# A left click at a point of the game window's client area, in logical pixels.
click() {
  xdotool mousemove --window "$GAME_WINDOW" "$1" "$2" click 1
  sleep 0.2
}

# Centres of the controls after the new game (left bank) and on the right bank.
piece_y() { echo $((76 + 40 * $1 + ($1 >= 3 ? 20 : 0))); }
LEFT_X=24
RIGHT_X=266
BOAT_Y=20
HELP_X=356
HELP_Y=20

# Copies the whole log to the clipboard, as a player would, and prints it.
log_text() {
  click 100 380
  xdotool key --window "$GAME_WINDOW" ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null
}

# True once the log reads $1; a slow machine may still be working through the clicks.
log_reads() {
  [ "$(log_text)" = "$1" ]
}

# Waits for a visible window whose title is exactly $1.
titled() {
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
wait_for_box() {
  wait_for titled "$1" || fail "no window titled '$1'"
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
