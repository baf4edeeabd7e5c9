#!/usr/bin/env bash
# A screen smaller than the table (640 x 480) under a window manager: the
# table starts at the largest scale that fits the screen (the log says so
# once), asks to be maximised, and is shown whole on the screen at the scale
# that fits the window the window manager gave it, centred on the green; a
# round is played and the game ended by clicks on its scaled cards and
# buttons.
# Usage: small-screen.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"
look="$(dirname "$0")/../e2e/table_look.py"

start_managed_game "$1" 640x480

said="Scale 0.8 (from default, 1 lowered to fit the screen)"
[ "$(grep -cF "$said" "$session_dir/work/log.txt")" -eq 1 ] \
  || { show_output; fail "log.txt does not say once: $said"; }

# The window manager fits the maximised window, with its frame, into the
# screen; the table takes the scale that fits there.
for _ in $(seq 1 50); do
  read -r left top w h < <(xwininfo -id "$table" | awk '/Absolute upper-left X:/ { x = $4 }
    /Absolute upper-left Y:/ { y = $4 } /^  Width:/ { w = $2 } /^  Height:/ { h = $2 }
    END { print x, y, w, h }')
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + w)) -le 640 ] && [ $((top + h)) -le 480 ] \
    && break
  sleep 0.1
done
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + w)) -le 640 ] && [ $((top + h)) -le 480 ] \
  || fail "the window (${w}x$h+$left+$top) is not wholly on the 640 x 480 screen"
wait_still "$table" 10
scale=$(python3 "$look" scale "$w" "$h")
canvas=$(xwininfo -children -id "$table" | awk '/^ +0x[0-9a-f]+ / { print $(NF - 1); exit }')
dump="$session_dir/small.xwd"
shot "$table" "$dump"
python3 "$look" check "$dump" - "$scale" "$canvas" >/dev/null \
  || fail "the table in ${w}x$h at scale $scale"

# click_logical <window> <x> <y>: a click at a point of the table or of a box
# made at the table's scale, in logical pixels.
click_logical() {
  local dx dy offset_x=0 offset_y=0
  read -r dx dy < <(python3 "$look" point "$scale" "$2" "$3")
  if [ "$1" = "$table" ]; then
    offset_x=$(cut -d+ -f2 <<<"$canvas")
    offset_y=$(cut -d+ -f3 <<<"$canvas")
  fi
  click "$1" $((dx + offset_x)) $((dy + offset_y))
}

before="$session_dir/before.xwd"
shot "$table" "$before"
click_logical "$table" 614 164
wait_change "$table" "$before" 10
for place in 0 1 2 3 4 5 6 7 8 9; do
  click_logical "$table" $((51 + 65 * place)) 519
done
click_logical "$table" 614 230
wait_window '^Exit$' 20
click_logical "$found_window" 185 124
wait_exit 20
[ "$program_status" = 0 ] || { show_output; fail "the session ended with status $program_status"; }
echo "On a 640 x 480 screen the table is shown whole in ${w}x$h at scale $scale and the game was played."
