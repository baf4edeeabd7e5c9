#!/usr/bin/env bash
# The X server goes away while a match runs: the program logs one line that
# says so and ends with a non-zero status of its own, neither hanging nor
# killed by a signal (which would dump core); the match is kept, and the next
# start offers it.
# Usage: x-server-lost.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"
program=$1
lost="Lost the connection to the X server; the game ends."

# lose_server <what> [scores]: starts the program, plays a round (and with
# "scores" opens the Scores dialog with F2), ends the X server and checks how
# the program ended. In the sanitizer build nothing the program still owns may
# be reported as leaked.
lose_server() {
  local what=$1
  start_xvfb 24
  start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$program"
  wait_window '^Velmarino'
  table=$found_window
  if [ "${2:-}" = scores ]; then
    # The match of the first run was kept: NO starts the table afresh.
    wait_window '^Resume$'
    click "$found_window" 65 124
    wait_gone '^Resume$'
  fi
  expect_game_plays "$table"
  if [ "${2:-}" = scores ]; then
    xdotool mousemove --window "$table" 400 300 key F2
    wait_window '^Scores$'
  fi

  stop_xvfb
  wait_exit 20
  local status=$program_status
  show_output
  [ "$status" != hung ] || fail "$what: the program still runs 20 s after the X server ended"
  [ "$status" -ne 0 ] || fail "$what: the program ended with status 0"
  [ "$status" -lt 128 ] || fail "$what: the program was ended by signal $((status - 128))"
  [ "$(grep -cxF "$lost" "$session_dir/stdout.txt")" -eq 1 ] \
    || fail "$what: standard output does not hold \"$lost\" once"
  [ "$(grep -cxF "$lost" "$session_dir/work/log.txt")" -eq 1 ] \
    || fail "$what: log.txt does not hold \"$lost\" once"
  ! grep -q 'LeakSanitizer' "$session_dir/stderr.txt" || fail "$what: memory was reported as leaked"
  [ -z "$(find "$session_dir/work" -maxdepth 1 -name 'core*')" ] || fail "$what: a core file was written"
  echo "$what: the program ended with status $status after the X server went away."
}

make_fake_aplay "$session_dir/bin"
make_workdir "$session_dir/work"
lose_server "during a match"
[ -s "$session_dir/work/Settings/Velmarino/Velmarino/Match.jsonl" ] \
  || fail "the match was not kept when the X server went away"
lose_server "with the Scores dialog open" scores
