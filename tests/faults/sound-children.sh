#!/usr/bin/env bash
# An "aplay" that hangs: 300 presses that beep (on the table under the "Exit"
# box) leave at most two sound processes running at any moment, none of the
# program's children is a copy of the game, and when the program has ended
# no sound process is left.
# Usage: sound-children.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

bin="$session_dir/bin"
make_hanging_aplay "$bin"

# The program's children that still run, and how many of them are copies of
# the game itself.
running_children() {
  ps --ppid "$session_program_pid" -o stat= 2>/dev/null | grep -vc '^Z'
}
game_copies() {
  ps --ppid "$session_program_pid" -o comm= 2>/dev/null | grep -c velmarino
}

start_xvfb 24
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$bin:$PATH" "$1"
wait_window '^Velmarino'
table=$found_window
wait_still "$table" 10
click_exit "$table"
wait_window '^Exit$'
box=$found_window

most=0
for _ in 1 2 3 4 5 6; do
  xdotool mousemove --window "$table" 100 100 click --repeat 50 --delay 10 1
  sleep 0.2
  now=$(running_aplays)
  [ "$now" -gt "$most" ] && most=$now
  [ "$(running_children)" -le 2 ] || fail "$(running_children) children run at once"
  [ "$(game_copies)" = 0 ] || fail "a copy of the game runs as a child"
done
[ "$most" -le 2 ] || fail "$most sound processes ran at once"
[ "$(running_aplays)" -ge 1 ] || fail "no beep was started"

click "$box" 65 124
wait_gone '^Exit$'
confirm_exit "$table"
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the program ended with status $program_status"; }
for _ in $(seq 1 50); do
  [ "$(running_aplays)" = 0 ] && break
  sleep 0.1
done
[ "$(running_aplays)" = 0 ] || fail "$(running_aplays) sound processes outlived the program"
echo "At most $most sound process at a time; none after the end."
