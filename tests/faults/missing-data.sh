#!/usr/bin/env bash
# No "Data" folder beside the program: beeps stay silent ("aplay" is never
# started and nothing is logged for them) and the game plays and ends
# normally. (The sound player's " non trovato." line for a missing sound file
# is checked by the sound player's and the table's own tests.)
# Usage: missing-data.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_xvfb 24
make_fake_aplay "$session_dir/bin"
make_workdir "$session_dir/work" nodata
start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$1"
play_to_a_clean_exit beep
[ ! -e "$session_dir/bin/aplay.calls" ] || fail "aplay was started: $(cat "$session_dir/bin/aplay.calls")"
[ ! -s "$session_dir/stdout.txt" ] || fail "silent beeps logged something"
echo "The game played without Data/; no sound was started."
