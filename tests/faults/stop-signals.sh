#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP in the middle of a match, while a chatty "aplay"
# that ignores SIGTERM hangs in a beep: each time the program ends as YES in
# the exit box ends it (status 0, the match kept for the next start, which
# offers it), no sound process is left, and nothing the sound program printed
# reaches the game's output.
# Usage: stop-signals.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"
# Job control: a background job then keeps SIGINT, as a program started from
# a terminal does.
set -m

bin="$session_dir/bin"
make_hanging_aplay "$bin" ignore-term

setting() {
  cat "$session_dir/work/Settings/Velmarino/Velmarino/$1" 2>/dev/null
}

start_xvfb 24
make_workdir "$session_dir/work"
abandoned=0
for signal in TERM INT HUP; do
  rm -f "$session_dir/aplay.pids"
  start_program "$session_dir/work" env PATH="$bin:$PATH" "$1"
  wait_window '^Velmarino'
  table=$found_window
  if [ "$signal" != TERM ]; then
    # The match the last signal ended was kept: NO gives it up.
    wait_window '^Resume$'
    click "$found_window" 65 124
    wait_gone '^Resume$'
    abandoned=$((abandoned + 1))
  fi
  expect_game_plays "$table"
  beep_while_box_open "$table"
  for _ in $(seq 1 50); do
    [ "$(running_aplays)" -ge 1 ] && break
    sleep 0.1
  done
  [ "$(running_aplays)" -ge 1 ] || fail "SIG$signal: no beep was started"
  kill -s "$signal" "$session_program_pid"
  wait_exit 20
  [ "$program_status" = 0 ] || { show_output; fail "SIG$signal: the program ended with status $program_status"; }
  given_up=$(setting StatisticsMatchesAbandoned)
  [ "${given_up:-0}" = "$abandoned" ] \
    || fail "SIG$signal: $given_up matches given up, not $abandoned"
  [ -s "$session_dir/work/Settings/Velmarino/Velmarino/Match.jsonl" ] \
    || fail "SIG$signal: the match was not kept"
  grep -qF "SIG$signal received: the game ends as on EXIT" "$session_dir/work/log.txt" \
    || fail "SIG$signal: no log line"
  for _ in $(seq 1 30); do
    [ "$(running_aplays)" = 0 ] && break
    sleep 0.1
  done
  [ "$(running_aplays)" = 0 ] || fail "SIG$signal: $(running_aplays) sound processes outlived the program"
  ! grep -q "aplay chatter" "$session_dir/stdout.txt" "$session_dir/stderr.txt" \
    || fail "SIG$signal: the sound program's output reached the game's"
done
echo "SIGTERM, SIGINT and SIGHUP each ended the game as EXIT does, the match kept; no sound was left."
