#!/usr/bin/env bash
# The real program killed with SIGKILL just after it began to write: OK in the
# Options dialog (the sounds turned over) or YES in the exit box in the middle
# of a match (the match counted as given up), then kill -9 a few milliseconds
# later. Every file the game keeps is afterwards whole: a value and its line
# feed, one the game writes, never empty or cut.
# Usage: kill-during-writes.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

settings="Settings/Velmarino/Velmarino"

# whole <file> <pattern>: absent, or a line matching the pattern and a line feed.
whole() {
  local path="$work/$settings/$1"
  [ -e "$path" ] || return 0
  [ -s "$path" ] || fail "round $round: $1 is empty"
  [ "$(tail -c 1 "$path" | od -An -c | tr -d ' ')" = '\n' ] || fail "round $round: $1 is cut"
  grep -qx -- "$2" "$path" || fail "round $round: $1 holds $(head -c 40 "$path" | od -An -c)"
}

start_xvfb 24
make_fake_aplay "$session_dir/bin"
work="$session_dir/work"
make_workdir "$work"
for round in 1 2 3 4 5 6; do
  start_program "$work" env PATH="$session_dir/bin:$PATH" "$1"
  wait_window '^Velmarino'
  table=$found_window
  wait_still "$table" 10
  # A match the last kill cut short is offered again: NO gives it up.
  if resume=$(xdotool search --onlyvisible --name '^Resume$' 2>/dev/null | head -1) \
    && [ -n "$resume" ]; then
    click "$resume" 65 124
    wait_gone '^Resume$'
  fi
  if [ $((round % 2)) = 1 ]; then
    xdotool mousemove --window "$table" 614 263 click 1
    wait_window '^Options$'
    dialog=$found_window
    sleep 0.3
    click "$dialog" 26 127
    xdotool mousemove --window "$dialog" 52 338 click 1
  else
    expect_game_plays "$table"
    click_exit "$table"
    wait_window '^Exit$'
    xdotool mousemove --window "$found_window" 185 124 click 1
  fi
  sleep "0.00$((round * 3))"
  kill -9 "$session_program_pid" 2>/dev/null
  wait "$session_program_pid" 2>/dev/null
  session_program_pid=
  whole Sounds '[01]'
  for count in StatisticsMatchesAbandoned StatisticsMatchesPlayed StatisticsHandsPlayed; do
    whole "$count" '[0-9][0-9]*'
  done
done
echo "Six kills during writes: every kept file whole; the sounds setting holds $(cat "$work/$settings/Sounds" 2>/dev/null)."
