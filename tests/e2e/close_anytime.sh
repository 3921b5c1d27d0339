#!/usr/bin/env bash
# Closing the window ends the program at once, also while a message box waits for the player.
# Usage: close_anytime.sh PATH-TO-DORVIKS
DORVIKS=$1
source "$(dirname "$0")/lib.sh"

start_display
passed=0

# While the help box is open.
start_game
click $HELP_X $HELP_Y
wait_for_box Help
close_game_and_expect_clean_exit
passed=$((passed + 1))

# While a refusal box is open, with the marked pieces still marked.
start_game
click $LEFT_X "$(piece_y 0)"
click $LEFT_X "$(piece_y 1)"
wait_for_box 'Так низзя...'
close_game_and_expect_clean_exit
passed=$((passed + 1))

# While the win box is open: the eleven crossings of the shortest solution.
start_game
boat=left
x() { [ $boat = left ] && echo $LEFT_X || echo $RIGHT_X; }
pair() { click "$(x)" "$(piece_y "$1")"; click "$(x)" "$(piece_y "$2")"; flip; }
single() { click "$(x)" "$(piece_y "$1")"; click "$(x)" $BOAT_Y; flip; }
flip() { [ $boat = left ] && boat=right || boat=left; }
pair 3 4; single 3; pair 3 5; single 3; pair 0 1; pair 0 4; pair 0 2; single 5; pair 3 4; single 3; pair 3 5
wait_for_box 'Поздравляю!!!'
close_game_and_expect_clean_exit
passed=$((passed + 1))

# Right after a crossing, with the close request queued behind the click.
start_game
xdotool mousemove --window "$GAME_WINDOW" $LEFT_X "$(piece_y 3)" click 1
xdotool mousemove --window "$GAME_WINDOW" $LEFT_X "$(piece_y 4)" click 1
close_game_and_expect_clean_exit
passed=$((passed + 1))

echo "$passed passed, 0 failed"
