#!/usr/bin/env bash
# A dialog minimised through the window manager (openbox) does not lock the
# table: the About box is minimised with the window manager's own minimise
# (which hides the table with it), the player brings the table back as a
# task bar does, and a press on the table beeps and brings the About box on
# screen, in front and focused, within 2 s; Escape then closes it and the
# table plays again.
# Usage: minimised-dialog.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_managed_game "$1"

map_state() { xwininfo -id "$1" | sed -n 's/^ *Map State: //p'; }
hidden() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
active_window() { printf '%d' "$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # //p')"; }
# shown_in_front <window>: mapped, not hidden, and the window manager's
# active window, within 2 s.
shown_in_front() {
  for _ in $(seq 1 20); do
    [ "$(map_state "$1")" = IsViewable ] && ! hidden "$1" && [ "$(active_window)" = "$1" ] \
      && return 0
    sleep 0.1
  done
  return 1
}

click_info "$table"
wait_window '^Info\.\.\.$'
about=$found_window
sleep 0.3
for round in 1 2; do
  xdotool windowminimize --sync "$about"
  sleep 0.3
  [ "$(map_state "$about")" = IsUnMapped ] && hidden "$about" \
    || fail "round $round: the About box was not minimised"
  # The task bar's way back to the game.
  xdotool windowactivate --sync "$table" 2>/dev/null
  sleep 0.3
  rm -f "$session_dir/bin/aplay.calls"
  click "$table" 100 100
  shown_in_front "$about" \
    || fail "round $round: 2 s after a press on the table the About box is not in front" \
      "($(map_state "$about"), active window $(active_window))"
  grep -q 'beep.wav' "$session_dir/bin/aplay.calls" 2>/dev/null \
    || fail "round $round: the press on the table did not beep"
done

xdotool key Escape
wait_gone '^Info\.\.\.$'
expect_game_plays "$table"
confirm_exit "$table"
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the game ended with status $program_status"; }
echo "The minimised About box came back on a press on the table."
