#!/usr/bin/env bash
# The real program under X: a refused crossing, a crossing read back from the log, a clean close.
# Usage: play.sh PATH-TO-DORVIKS
DORVIKS=$1
source "$(dirname "$0")/lib.sh"

start_display
start_game

# Ульвен Дорвик alone would leave two humans with three monsters.
click $LEFT_X "$(piece_y 0)"
click $LEFT_X $BOAT_Y
wait_for_box 'Так низзя...'
xdotool key Return
for _ in $(seq 50); do titled 'Так низзя...' || break; sleep 0.1; done
if titled 'Так низзя...'; then fail "the refusal box did not close"; fi

# Монстр 1 and Монстр 2 cross together.
click $LEFT_X "$(piece_y 3)"
click $LEFT_X "$(piece_y 4)"
expected="Монстр 1 & Монстр 2 ->"
wait_for log_reads "$expected" || fail "log reads '$(log_text)'"

close_game_and_expect_clean_exit
echo "1 passed, 0 failed"
