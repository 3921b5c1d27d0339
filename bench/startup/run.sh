#!/usr/bin/env bash
# Start-up of the game against the toolkit's floor, side by side in one run, in the session a
# desktop gives a program: an X display (Xvfb) with a window manager (openbox) and a session bus.
# The bus wakes Qt's screen-reader bridge in both, which asks it for the accessibility bus
# before the first window is mapped; without a bus the floor would look for one and the game,
# which never starts one, would win by that alone. Measured: exec to first window mapped and to
# first frame drawn, and resident memory once idle; then the CPU time that the game spends in
# ten seconds of waiting, after start-up and after a crossing.
# GAME is the program to measure, by default the bench build's; an installed one (the Debian
# package's /usr/games/dorviks, unpacked) is measured the same way.
# Usage: run.sh BENCH-BUILD-DIR [RUNS [GAME]]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-21}
watch="$build/bench/startwatch"
game=$(realpath "${3:-$build/desktop/dorviks}")
floor="$build/bench/bench_floor"

tmp=$(mktemp -d)
started=()
stop_started() {
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[i]}" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap stop_started EXIT
# A home and a runtime folder of the run's own: nothing of the user's settings, nothing left.
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
dbus-daemon --session --nofork --print-address=1 >"$tmp/bus" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do [ -s "$tmp/bus" ] && break; sleep 0.05; done
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$tmp/bus")
export DBUS_SESSION_BUS_ADDRESS
openbox >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "run.sh: the window manager did not start" >&2; exit 1; }

# One start of each first, so that both find the libraries and fonts in the page cache.
"$watch" "$game" >/dev/null
"$watch" "$floor" >/dev/null

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }
median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
: >"$tmp/game"
: >"$tmp/floor"
for i in $(seq "$runs"); do
  "$watch" "$game" >>"$tmp/game"
  "$watch" "$floor" >>"$tmp/floor"
done

echo "runs: $runs of each, alternating, under openbox with a session bus; load $(cut -d' ' -f1-3 /proc/loadavg)"
for what in mapped_ms painted_ms rss_kb; do
  g=$(field $what <"$tmp/game" | median)
  f=$(field $what <"$tmp/floor" | median)
  printf '%-11s game %9s   floor %9s\n' "$what" "$g" "$f"
  eval "game_$what=$g floor_$what=$f"
done

# A crossing by mouse: Монстр 1, then the boat, in the game's own window (the one mapped first
# is the window manager's frame around it).
crossing='client=$(xdotool search --onlyvisible --name "^The Dorviks\$" | head -1) &&
  xdotool mousemove --window "$client" 24 216 click 1 sleep 0.2 mousemove --window "$client" 24 20 click 1'
idle=$("$watch" --idle 10 --then "$crossing" "$game")
echo "idle: $(echo "$idle" | sed 's/.*idle_cpu_ms/idle_cpu_ms/')"

echo
awk -v gm="$game_mapped_ms" -v fm="$floor_mapped_ms" -v gp="$game_painted_ms" -v fp="$floor_painted_ms" \
    -v gr="$game_rss_kb" -v fr="$floor_rss_kb" 'BEGIN {
  printf "ratio first window mapped, game / floor: %.3f (target at most 1.15)\n", gm / fm
  printf "ratio first frame drawn,  game / floor: %.3f (target at most 1.15)\n", gp / fp
  printf "resident memory, game - floor: %.1f MB (target at most 4 MB)\n", (gr - fr) / 1024
}'
