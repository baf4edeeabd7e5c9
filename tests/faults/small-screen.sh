#!/usr/bin/env bash
# A screen smaller than the table (640 x 480) under a window manager: the log
# says once which screen and table sizes met, the window is placed so that the
# human's cards and the buttons are on the screen, and a round is played and
# the game ended through them.
# Usage: small-screen.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_managed_game "$1" 640x480

said="The screen (640 x 480) is smaller than the table (800 x 600)"
[ "$(grep -cF "$said" "$session_dir/work/log.txt")" -eq 1 ] \
  || { show_output; fail "log.txt does not say once: $said"; }

read -r left top < <(xwininfo -id "$table" \
  | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } END { print x, y }')
# on_screen <what> <x> <y>: a point of the table (window coordinates) lies on
# the screen.
on_screen() {
  local x=$((left + $2)) y=$((top + $3))
  [ "$x" -ge 0 ] && [ "$x" -lt 640 ] && [ "$y" -ge 0 ] && [ "$y" -lt 480 ] \
    || fail "$1 at ($2, $3) of the table is off the screen (the window is at $left, $top)"
}
# The window manager's frame may shift the window by a pixel or two, so the
# buttons' corners are taken 4 pixels inside.
for corner in "568 154" "659 154" "568 272" "659 272"; do
  on_screen "the buttons' corner" $corner
done
for place in 0 1 2 3 4 5 6 7 8 9; do
  on_screen "card $((place + 1)) of the hand" $((51 + 65 * place)) 519
done
on_screen "the top of the hand" 51 469
on_screen "the bottom of the hand" 51 569

play_to_a_clean_exit
echo "On a 640 x 480 screen the window is at ($left, $top) and the game was played."
