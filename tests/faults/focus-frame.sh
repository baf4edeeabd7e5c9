#!/usr/bin/env bash
# One focus frame at a time under a real window manager (openbox): whatever
# path the focus takes through a dialog (opened by a key or by the mouse,
# closed by Escape, by its button or by the window manager), exactly one of
# the table's buttons shows the dashed frame once the next one takes the
# focus, and never two.
# Usage: focus-frame.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_managed_game "$1"
xdotool windowactivate --sync "$table"

# expect_frames <what> <names>: the buttons that show the frame now.
expect_frames() {
  local got
  got=$(framed_buttons "$table")
  [ "$got" = "$2 " ] || fail "$1: the frame is on \"$got\", expected on \"$2\""
}
# one_frame_after_tab <what>: back on the table, Tab moves the focus on and
# exactly one button shows the frame.
one_frame_after_tab() {
  xdotool windowactivate --sync "$table"
  xdotool key Tab
  sleep 0.3
  local got
  got=$(framed_buttons "$table")
  [ "$(wc -w <<<"$got")" -eq 1 ] || fail "$1: after Tab the frame is on \"$got\""
}
open_about_by_key() {
  xdotool key Return
  wait_window '^Info\.\.\.$'
  about=$found_window
  sleep 0.3
}
open_about_by_mouse() {
  click_info "$table"
  wait_window '^Info\.\.\.$'
  about=$found_window
  sleep 0.3
}
about_closed() {
  wait_gone '^Info\.\.\.$'
  sleep 0.3
}

# Tab, Tab, Return, Escape, then START with the mouse.
xdotool key Tab
sleep 0.2
xdotool key Tab
sleep 0.3
expect_frames "Tab twice" INFO
open_about_by_key
xdotool key Escape
about_closed
expect_frames "About opened by Return and closed by Escape" INFO
click_start "$table"
sleep 0.3
expect_frames "START pressed after the About box" START

# Opened with the mouse, closed with its OK button.
open_about_by_mouse
click "$about" 399 187
about_closed
one_frame_after_tab "About opened by the mouse and closed by OK"

# Opened by Return on the focused INFO, closed by the window manager.
click_info "$table"
wait_window '^Info\.\.\.$'
xdotool key Escape
about_closed
expect_frames "INFO clicked" INFO
open_about_by_key
wmctrl -c 'Info...'
about_closed
one_frame_after_tab "About opened by Return and closed by the window manager"

# Opened with the mouse, closed by Escape.
open_about_by_mouse
xdotool key Escape
about_closed
one_frame_after_tab "About opened by the mouse and closed by Escape"

# The exit question, answered NO.
click_exit "$table"
wait_window '^Exit$'
click "$found_window" 65 124
wait_gone '^Exit$'
sleep 0.3
one_frame_after_tab "the exit question answered NO"

confirm_exit "$table"
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the game ended with status $program_status"; }
echo "One focus frame on every path through the dialogs."
