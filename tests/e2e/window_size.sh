#!/usr/bin/env bash
# The table in a window of any size, under openbox on a 2400 x 1800 screen:
# maximised, in full screen (F11), and at two odd sizes set from outside. At
# each size the table is shown whole at the largest scale that fits (a
# fraction unless the window is a whole multiple of the table), centred, with
# the table's green around it; the human's cards are the scale-1 cards
# area-filtered to their places (blocks at a whole scale, no smearing); and a
# click on a card plays that card. While the "Exit" box is open the table
# keeps its scale; once it closes the table takes the one that fits. The size
# is kept for the next start (one that filled the screen comes back
# maximised).
# Usage: window_size.sh <velmarino>
set -u
. "$(dirname "$0")/../faults/session.sh"
look="$(dirname "$0")/table_look.py"

start_managed_game "$1" 2400x1800
dump="$session_dir/size.xwd"
reference="$session_dir/scale1.xwd"

# window_size <window>: prints the window's width and height.
window_size() {
  xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'
}

# canvas_of <window>: the geometry (WxH+X+Y) of the window's one child, the
# table's canvas.
canvas_of() {
  xwininfo -children -id "$1" | awk '/^ +0x[0-9a-f]+ / { print $(NF - 1); exit }'
}

# wait_size <window> <test>: waits until the window's size passes the test
# (an awk condition on w and h) and the table has painted at it.
wait_size() {
  local w h
  for _ in $(seq 1 50); do
    read -r w h < <(window_size "$1")
    if awk -v w="$w" -v h="$h" "BEGIN { exit !($2) }"; then
      wait_still "$1" 10
      return 0
    fi
    sleep 0.1
  done
  fail "the window did not take the size ($2); it is $w x $h"
}

# fitting_scale: the scale that fits the table's window now, "n/d".
fitting_scale() {
  local w h
  read -r w h < <(window_size "$table")
  python3 "$look" scale "$w" "$h"
}

# check_table <scale>: the table's look at that scale (table_look.py check);
# prints the places of the hand that show a card.
check_table() {
  shot "$table" "$dump"
  python3 "$look" check "$dump" "$reference" "$1" "$(canvas_of "$table")"
}

# click_logical <scale> <x> <y>: a click at a point of the table, in its
# logical pixels, wherever the canvas lies in the window.
click_logical() {
  local canvas dx dy
  canvas=$(canvas_of "$table")
  read -r dx dy < <(python3 "$look" point "$1" "$2" "$3")
  click "$table" $((dx + $(cut -d+ -f2 <<<"$canvas"))) $((dy + $(cut -d+ -f3 <<<"$canvas")))
}

# at_size <what>: checks the table at the scale that fits the window and plays
# a card by a click: the first card of the hand that is shown is clicked until
# it has left the hand (a click out of turn or on a card that may not be
# played changes nothing), trying the next card when it stays.
at_size() {
  local what=$1 scale w h shown place
  scale=$(fitting_scale)
  read -r w h < <(window_size "$table")
  shown=$(check_table "$scale") || fail "$what ($w x $h)"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    for place in $shown; do
      click_logical "$scale" $((51 + 65 * place)) 519
      sleep 0.3
      now=$(check_table "$scale") || fail "$what ($w x $h)"
      if ! grep -qw "$place" <<<"$now"; then
        echo "$what: $w x $h at scale $scale, card $((place + 1)) played by a click"
        return 0
      fi
    done
    sleep 1
  done
  fail "$what ($w x $h): no click on a card played it"
}

# The dealt hand at scale 1 is the reference the scaled cards are held to.
click_start "$table"
sleep 1
wait_still "$table" 10
shot "$table" "$reference"
check_table 1 >/dev/null || fail "the table at scale 1"

wmctrl -i -r "$table" -b add,maximized_vert,maximized_horz
wait_size "$table" "w >= 2300 && h >= 1600"
at_size "maximised"

wmctrl -i -r "$table" -b remove,maximized_vert,maximized_horz
xdotool key --window "$table" F11
wait_size "$table" "w == 2400 && h == 1800"
[ "$(fitting_scale)" = 3/1 ] || fail "full screen is not at scale 3"
at_size "full screen"

xdotool key --window "$table" F11
wait_size "$table" "w < 2400"
xdotool windowsize "$table" 1000 700
wait_size "$table" "w == 1000 && h == 700"
at_size "1000 x 700"

xdotool windowsize "$table" 1500 1000
wait_size "$table" "w == 1500 && h == 1000"
at_size "1500 x 1000"
[ -n "${WINDOW_SIZE_SHOT:-}" ] && shot "$table" "$WINDOW_SIZE_SHOT"

# exit_box <scale>: EXIT at that scale; sets box to the "Exit" box.
exit_box() {
  click_logical "$1" 614 230
  wait_window '^Exit$' 20
  box=$found_window
}

# box_click <scale> <x> <y>: a click in the "Exit" box, made at the scale.
box_click() {
  local dx dy
  read -r dx dy < <(python3 "$look" point "$1" "$2" "$3")
  click "$box" "$dx" "$dy"
}

# While the "Exit" box is open the table keeps its scale in full screen,
# centred; NO closes the box and the table takes the scale that fits.
kept_scale=$(fitting_scale)
exit_box "$kept_scale"
wmctrl -i -r "$table" -b add,fullscreen
wait_size "$table" "w == 2400 && h == 1800"
check_table "$kept_scale" >/dev/null || fail "full screen under the Exit box"
box_click "$kept_scale" 65 124
wait_gone '^Exit$'
wait_still "$table" 10
at_size "full screen after the box"

# EXIT and YES (the box is made at the table's scale).
exit_box 3
box_click 3 185 124
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the session ended with status $program_status"; }

# The size is kept: the next start comes back at it (the window manager may
# keep the window inside the screen's work area) and plays there.
kept=$(cat "$session_dir/work/Settings/Velmarino/Velmarino/WindowSize" 2>/dev/null)
[ "$kept" = "2400x1800" ] || fail "the window size kept is \"$kept\", not 2400x1800"
# EXIT kept the match; this start begins afresh.
rm -f "$session_dir/work/Settings/Velmarino/Velmarino/Match.jsonl"
start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$1"
wait_window '^Velmarino'
table=$found_window
wait_size "$table" "w >= 2300 && h >= 1700"
# Openbox may still fit the window into the screen with its frame.
sleep 1
wait_still "$table" 10
scale=$(fitting_scale)
click_logical "$scale" 614 164
sleep 1
# Another deal: its cards are not the reference's.
reference=-
at_size "the next start"
exit_box "$scale"
box_click "$scale" 185 124
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the second run ended with status $program_status"; }
