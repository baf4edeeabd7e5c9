#!/usr/bin/env bash
# No "aplay" on PATH: each beep's shell reports the missing program on
# standard error, and the game plays and ends normally.
# Usage: no-aplay.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_xvfb 24
mkdir -p "$session_dir/empty-bin"
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$session_dir/empty-bin" "$1"
play_to_a_clean_exit beep
# The beep's shell may still be writing when the program ends.
for _ in $(seq 1 50); do
  grep -q 'aplay.*not found' "$session_dir/stderr.txt" && break
  sleep 0.1
done
grep -q 'aplay.*not found' "$session_dir/stderr.txt" || fail "no beep tried to start aplay"
echo "The game played without aplay."
