#!/usr/bin/env bash
# The table in a window of any size, under openbox on a 2400 x 1800 screen:
# maximised, in full screen (F11), and at two odd sizes set from outside. At
# each size the table is shown whole at the largest whole scale that fits,
# centred, with the table's green around it; the human's cards are pixel
# blocks of that scale (no blur); and a click on a card plays that card.
# While the "Exit" box is open the table keeps its scale; once it closes the
# table takes the one that fits. The size is kept for the next start (one
# that filled the screen comes back maximised).
# Usage: window_size.sh <velmarino>
set -u
. "$(dirname "$0")/../faults/session.sh"

start_managed_game "$1" 2400x1800
dump="$session_dir/size.xwd"

# window_size <window>: prints the window's width and height.
window_size() {
  xwininfo -id "$1" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }'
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

# check_table <dump> <scale> <left> <top>: the table's look at that scale and
# offset: green margins (when there are any) and in the corners of the table,
# and each card of the hand that is still shown made of scale x scale blocks.
# Prints the places of the hand that show a card.
check_table() {
  python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
scale, left, top = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
header = struct.unpack(">25I", data[:100])
size, width, height, line, colours = header[0], header[4], header[5], header[12], header[19]
def pixel(x, y):
    at = size + colours * 12 + y * line + 4 * x
    return int.from_bytes(data[at:at + 4], "little") & 0xFFFFFF
green = 0x077F00
def fail(text):
    print("FAILED: " + text, file=sys.stderr)
    sys.exit(1)
expected_left = (width - 800 * scale) // 2
expected_top = (height - 600 * scale) // 2
if (left, top) != (expected_left, expected_top):
    fail("offset (%d, %d) is not the centre (%d, %d)" % (left, top, expected_left, expected_top))
points = [(0, 0), (width - 1, height - 1), (left + 2, top + 2),
          (left + 800 * scale - 3, top + 600 * scale - 3)]
if left > 0:
    points += [(left - 1, height // 2), (left + 800 * scale, height // 2)]
if top > 0:
    points += [(width // 2, top - 1), (width // 2, top + 600 * scale)]
for x, y in points:
    if pixel(x, y) != green:
        fail("(%d, %d) is %06X, not the table's green" % (x, y, pixel(x, y)))
shown = []
for place in range(10):
    x0, y0 = left + (20 + 65 * place) * scale, top + 469 * scale
    if pixel(x0 + 31 * scale, y0 + 50 * scale) == green:
        continue
    shown.append(place)
    for y in range(y0, y0 + 101 * scale, scale):
        for x in range(x0, x0 + 63 * scale, scale):
            first = pixel(x, y)
            for dy in range(scale):
                for dx in range(scale):
                    if pixel(x + dx, y + dy) != first:
                        fail("card %d is not made of %d x %d blocks at (%d, %d)"
                             % (place + 1, scale, scale, x + dx, y + dy))
print(" ".join(str(place) for place in shown))
PY
}

# at_size <what> <scale>: checks the table at the window's size and plays a
# card by a click: the first card of the hand that is shown is clicked until
# it has left the hand (a click out of turn or on a card that may not be
# played changes nothing), trying the next card when it stays.
at_size() {
  local what=$1 scale=$2 w h left top shown place
  read -r w h < <(window_size "$table")
  left=$(((w - 800 * scale) / 2))
  top=$(((h - 600 * scale) / 2))
  shot "$table" "$dump"
  shown=$(check_table "$dump" "$scale" "$left" "$top") || fail "$what ($w x $h)"
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    for place in $shown; do
      click "$table" $((left + (51 + 65 * place) * scale)) $((top + 519 * scale))
      sleep 0.3
      shot "$table" "$dump"
      now=$(check_table "$dump" "$scale" "$left" "$top") || fail "$what ($w x $h)"
      if ! grep -qw "$place" <<<"$now"; then
        echo "$what: $w x $h at scale $scale, card $((place + 1)) played by a click"
        return 0
      fi
    done
    sleep 1
  done
  fail "$what ($w x $h): no click on a card played it"
}

click_start "$table"
sleep 1

wmctrl -i -r "$table" -b add,maximized_vert,maximized_horz
wait_size "$table" "w >= 2300 && h >= 1600"
at_size "maximised" 2

wmctrl -i -r "$table" -b remove,maximized_vert,maximized_horz
xdotool key --window "$table" F11
wait_size "$table" "w == 2400 && h == 1800"
at_size "full screen" 3

xdotool key --window "$table" F11
wait_size "$table" "w < 2400"
xdotool windowsize "$table" 1000 700
wait_size "$table" "w == 1000 && h == 700"
at_size "1000 x 700" 1

xdotool windowsize "$table" 1730 1333
wait_size "$table" "w == 1730 && h == 1333"
at_size "1730 x 1333" 2
[ -n "${WINDOW_SIZE_SHOT:-}" ] && shot "$table" "$WINDOW_SIZE_SHOT"

# exit_box <scale>: EXIT, in the table's centred place at that scale; sets
# box to the "Exit" box.
exit_box() {
  local w h
  read -r w h < <(window_size "$table")
  click "$table" $(((w - 800 * $1) / 2 + 614 * $1)) $(((h - 600 * $1) / 2 + 230 * $1))
  wait_window '^Exit$' 20
  box=$found_window
}

# While the "Exit" box is open the table keeps its scale in full screen,
# centred; NO closes the box and the table takes the scale that fits.
exit_box 2
wmctrl -i -r "$table" -b add,fullscreen
wait_size "$table" "w == 2400 && h == 1800"
shot "$table" "$dump"
check_table "$dump" 2 400 300 >/dev/null || fail "full screen under the Exit box"
click "$box" $((65 * 2)) $((124 * 2))
wait_gone '^Exit$'
wait_still "$table" 10
at_size "full screen after the box" 3

# EXIT and YES (the box is made at the table's scale).
exit_box 3
click "$box" $((185 * 3)) $((124 * 3))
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
read -r w h < <(window_size "$table")
scale=$(( w / 800 < h / 600 ? w / 800 : h / 600 ))
click_start_at() {
  click "$table" $(((w - 800 * scale) / 2 + 614 * scale)) $(((h - 600 * scale) / 2 + 164 * scale))
}
click_start_at
sleep 1
at_size "the next start" "$scale"
exit_box "$scale"
click "$box" $((185 * scale)) $((124 * scale))
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the second run ended with status $program_status"; }
