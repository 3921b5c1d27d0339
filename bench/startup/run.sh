#!/usr/bin/env bash
# Start-up of the game against the toolkit's floor, side by side in one run under Xvfb (no
# window manager, so that only the toolkit and the program take time): exec to first window
# mapped and to first frame drawn, and resident memory once idle; then the CPU time that the
# game spends in ten seconds of waiting, after start-up and after a crossing.
# GAME is the program to measure, by default the bench build's; an installed one (the Debian
# package's /usr/games/dorviks, unpacked) is measured the same way.
# Usage: run.sh BENCH-BUILD-DIR [RUNS [GAME]]
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-9}
watch="$build/bench/startwatch"
game=$(realpath "${3:-$build/desktop/dorviks}")
floor="$build/bench/bench_floor"

tmp=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR WAYLAND_DISPLAY
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"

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

echo "runs: $runs of each, alternating"
for what in mapped_ms painted_ms rss_kb; do
  g=$(field $what <"$tmp/game" | median)
  f=$(field $what <"$tmp/floor" | median)
  printf '%-11s game %9s   floor %9s\n' "$what" "$g" "$f"
  eval "game_$what=$g floor_$what=$f"
done

# A crossing by mouse: Монстр 1, then the boat.
idle=$("$watch" --idle 10 --then 'xdotool mousemove --window $WINDOW 24 216 click 1 sleep 0.2 mousemove --window $WINDOW 24 20 click 1' "$game")
echo "idle: $(echo "$idle" | sed 's/.*idle_cpu_ms/idle_cpu_ms/')"

echo
awk -v gm="$game_mapped_ms" -v fm="$floor_mapped_ms" -v gp="$game_painted_ms" -v fp="$floor_painted_ms" \
    -v gr="$game_rss_kb" -v fr="$floor_rss_kb" 'BEGIN {
  printf "ratio first window mapped, game / floor: %.3f (target at most 1.10)\n", gm / fm
  printf "ratio first frame drawn,  game / floor: %.3f (target at most 1.10)\n", gp / fp
  printf "resident memory, game - floor: %.1f MB (target at most 4 MB)\n", (gr - fr) / 1024
}'
