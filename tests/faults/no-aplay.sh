#!/usr/bin/env bash
# No "aplay" on PATH: the program says once that sounds are off, starts no
# shell that would report the missing program on the terminal, and the game
# plays (beeps included) and ends normally.
# Usage: no-aplay.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_xvfb 24
mkdir -p "$session_dir/empty-bin"
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$session_dir/empty-bin" "$1"
play_to_a_clean_exit beep
off="aplay not found on the PATH: sounds are off."
[ "$(grep -cF -- "$off" "$session_dir/stdout.txt")" = 1 ] || fail "\"$off\" not once on standard output"
[ "$(grep -cF -- "$off" "$session_dir/work/log.txt")" = 1 ] || fail "\"$off\" not once in log.txt"
! grep -q 'not found' "$session_dir/stderr.txt" || fail "a shell reported the missing aplay"
[ ! -s "$session_dir/stderr.txt" ] || fail "the program wrote to standard error"
echo "The game played without aplay, silently."
