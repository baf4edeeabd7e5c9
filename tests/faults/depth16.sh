#!/usr/bin/env bash
# A 16-bit screen: the program says once that it wants 24 bits, then shows
# the table, plays and ends normally.
# Usage: depth16.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_xvfb 16
make_fake_aplay "$session_dir/bin"
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$1"
play_to_a_clean_exit
[ "$(grep -cxF "This app requires 24-bit depth." "$session_dir/work/log.txt")" -eq 1 ] \
  || fail "log.txt does not say once that 24 bits are needed"
echo "The game played on a 16-bit screen."
