#!/usr/bin/env bash
# The X server goes away while a match runs: the program logs one line that
# says so and ends with a non-zero status of its own, neither hanging nor
# killed by a signal (which would dump core).
# Usage: x-server-lost.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"
program=$1
lost="Lost the connection to the X server; the game ends."

start_xvfb 24
make_fake_aplay "$session_dir/bin"
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$program"
wait_window '^Velmarino'
table=$found_window
expect_game_plays "$table"

stop_xvfb
wait_exit 20
status=$program_status
show_output
[ "$status" != hung ] || fail "the program still runs 20 s after the X server ended"
[ "$status" -ne 0 ] || fail "the program ended with status 0"
[ "$status" -lt 128 ] || fail "the program was ended by signal $((status - 128))"
[ "$(grep -cxF "$lost" "$session_dir/stdout.txt")" -eq 1 ] \
  || fail "standard output does not hold \"$lost\" once"
[ "$(grep -cxF "$lost" "$session_dir/work/log.txt")" -eq 1 ] \
  || fail "log.txt does not hold \"$lost\" once"
[ -z "$(find "$session_dir/work" -maxdepth 1 -name 'core*')" ] || fail "a core file was written"
echo "The program ended with status $status after the X server went away."
