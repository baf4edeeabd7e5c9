# Helpers for scripts that run the real velmarino program on a private Xvfb
# and drive it with xdotool, as a player would. Sourced by the fault tests and
# by the valgrind run. Every wait is bounded, so a program that hangs fails
# the script instead of stopping it.
#
# Positions are window coordinates of the 800 x 600 table: the buttons START,
# INFO and EXIT stand at x 564..663 from y 150, 183 and 216 (28 high); the
# human's ten cards lie from x 20 in steps of 65 at y 469 (63 x 101); the
# "Exit" box is 250 x 150 with "YES" at (130, 110) and "NO" at (10, 110),
# each 110 x 28.

session_dir=$(mktemp -d)
session_xvfb_pid=
session_program_pid=
session_openbox_pid=
chmod 755 "$session_dir"

session_cleanup() {
  [ -n "$session_program_pid" ] && kill -9 "$session_program_pid" 2>/dev/null
  [ -n "$session_openbox_pid" ] && kill "$session_openbox_pid" 2>/dev/null
  [ -n "$session_xvfb_pid" ] && kill "$session_xvfb_pid" 2>/dev/null
  [ -n "$session_xvfb_pid" ] && wait "$session_xvfb_pid" 2>/dev/null
  chmod -R u+w "$session_dir" 2>/dev/null
  rm -rf "$session_dir"
}
trap session_cleanup EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# start_xvfb <depth> [WxH]: a server of its own on a free display (a screen of
# 1280 x 1024 unless another size is given); sets DISPLAY.
start_xvfb() {
  local number_file="$session_dir/display"
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 "${2:-1280x1024}x$1" -nolisten tcp -noreset 3>"$number_file" \
    >/dev/null 2>&1 &
  session_xvfb_pid=$!
  for _ in $(seq 1 200); do
    [ -s "$number_file" ] && break
    sleep 0.05
  done
  [ -s "$number_file" ] || fail "the private Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
}

# start_openbox: the window manager on the display, waited for until it has
# taken over the screen (a window mapped before then may never be managed).
start_openbox() {
  local ready="$session_dir/openbox-ready"
  rm -f "$ready"
  openbox --sm-disable --startup "touch $ready" >/dev/null 2>"$session_dir/openbox.log" &
  session_openbox_pid=$!
  for _ in $(seq 1 100); do
    [ -e "$ready" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
      && return 0
    sleep 0.1
  done
  fail "openbox did not take over the screen"
}

# start_managed_game <velmarino> [WxH]: a 24-bit server (of the given screen
# size), openbox on it and the game in a working directory of its own with a
# fake aplay; waits until the table has painted and sets table to its window.
start_managed_game() {
  start_xvfb 24 "${2:-1280x1024}"
  start_openbox
  make_fake_aplay "$session_dir/bin"
  make_workdir "$session_dir/work"
  start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" "$1"
  wait_window '^Velmarino'
  table=$found_window
  wait_still "$table"
}

stop_xvfb() {
  kill "$session_xvfb_pid" 2>/dev/null
  wait "$session_xvfb_pid" 2>/dev/null
  session_xvfb_pid=
}

# make_fake_aplay <dir>: an "aplay" in <dir> that records each file it is
# asked to play in <dir>/aplay.calls and plays nothing.
make_fake_aplay() {
  mkdir -p "$1"
  cat >"$1/aplay" <<EOF
#!/bin/sh
echo "\$*" >>"$1/aplay.calls"
EOF
  chmod 755 "$1" "$1/aplay"
}

# make_hanging_aplay <dir> [ignore-term]: an "aplay" in <dir> that appends its
# process id to $session_dir/aplay.pids and hangs (a sleep below it); with
# ignore-term it and the sleep ignore SIGTERM, and it prints a line to each
# of standard output and error first.
make_hanging_aplay() {
  mkdir -p "$1"
  {
    echo '#!/bin/sh'
    if [ "${2:-}" = ignore-term ]; then
      echo "trap '' TERM"
      echo 'echo "aplay chatter on standard output"'
      echo 'echo "aplay chatter on standard error" >&2'
    fi
    echo "echo \$\$ >>\"$session_dir/aplay.pids\""
    echo 'sleep 600'
  } >"$1/aplay"
  chmod 755 "$1" "$1/aplay"
}

# running <pid>: the process exists and is not a zombie.
running() {
  local state
  state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\) .*/\1/p' "/proc/$1/stat" 2>/dev/null)
  [ -n "$state" ] && [ "$state" != Z ]
}
running_aplays() {
  local count=0 pid
  [ -s "$session_dir/aplay.pids" ] || { echo 0; return; }
  while read -r pid; do
    running "$pid" && count=$((count + 1))
  done <"$session_dir/aplay.pids"
  echo "$count"
}

# make_workdir <dir> [nodata]: a working directory with the sound files in
# Data/ (the program's own, from the repository), or without Data/.
make_workdir() {
  mkdir -p "$1"
  chmod 755 "$1"
  if [ "${2:-}" != nodata ]; then
    cp -r "$(dirname "${BASH_SOURCE[0]}")/../../Data" "$1/Data"
  fi
}

# start_program <workdir> <command...>: starts the command in <workdir>, its
# standard output and error kept apart from the working directory (which may
# be read-only); sets session_program_pid.
start_program() {
  local workdir=$1
  shift
  (cd "$workdir" && exec "$@" >"$session_dir/stdout.txt" 2>"$session_dir/stderr.txt") &
  session_program_pid=$!
}

# wait_window <name> [seconds]: sets found_window to the id of the first shown
# window whose name matches <name> (a regular expression), or fails.
found_window=
wait_window() {
  local tries=$((${2:-20} * 10))
  for _ in $(seq 1 "$tries"); do
    found_window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found_window" ] && return 0
    sleep 0.1
  done
  fail "no window named \"$1\" appeared"
}

window_gone() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# wait_gone <name> [seconds]: waits until no shown window matches, or fails.
wait_gone() {
  local tries=$((${2:-20} * 10))
  for _ in $(seq 1 "$tries"); do
    window_gone "$1" && return 0
    sleep 0.1
  done
  fail "the window \"$1\" is still shown"
}

# click <window> <x> <y>: button 1 at a point of the window, through XTest.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

click_start() { click "$1" 614 164; }
click_info() { click "$1" 614 197; }
click_exit() { click "$1" 614 230; }

# play_cards <window> <rounds>: clicks each of the human's ten cards in turn,
# <rounds> times. A card pressed out of turn is ignored and a refused one
# beeps, so the legal card is played whenever the human is to play.
play_cards() {
  local round place
  for round in $(seq 1 "$2"); do
    for place in 0 1 2 3 4 5 6 7 8 9; do
      click "$1" $((51 + 65 * place)) 519
    done
  done
}

# confirm_exit <table>: EXIT, then YES in the "Exit" box.
confirm_exit() {
  click_exit "$1"
  wait_window '^Exit$' "${2:-20}"
  click "$found_window" 185 124
}

# wait_exit [seconds]: waits for the program to end and sets program_status
# to its exit status, or to "hung" when it still runs after the time.
program_status=
wait_exit() {
  local tries=$((${1:-20} * 10))
  for _ in $(seq 1 "$tries"); do
    if ! kill -0 "$session_program_pid" 2>/dev/null; then
      wait "$session_program_pid"
      program_status=$?
      session_program_pid=
      return 0
    fi
    sleep 0.1
  done
  program_status=hung
}

# shot <window> <file>: the window's pixels as an X window dump.
shot() {
  xwd -id "$1" -silent >"$2" || fail "the window could not be read back"
}

# differ <file> <file>: true when the two dumps differ (same window, so the
# headers agree and any difference lies in the pixels).
differ() {
  ! cmp -s "$1" "$2"
}

# count_colour <dump> <colour> <y> <x0> <x1>: how many pixels of row y, from
# x0 to x1, a 24-bit window dump shows in the colour (0xRRGGBB).
count_colour() {
  python3 - "$@" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
header = struct.unpack(">25I", data[:100])
size, line, colours = header[0], header[12], header[19]
colour, y, x0, x1 = int(sys.argv[2], 16), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
row = size + colours * 12 + y * line
print(sum(1 for x in range(x0, x1 + 1)
          if int.from_bytes(data[row + 4 * x:row + 4 * x + 4], "little") & 0xFFFFFF == colour))
PY
}

# framed_buttons <table>: the names of the table's buttons that show the
# dashed focus frame (its top line, 3 pixels inside the button, in the
# caption's colour; no caption reaches that row).
framed_buttons() {
  local dump="$session_dir/frames.xwd" name top colour
  shot "$1" "$dump"
  for button in START:150:0xFFFFFF INFO:183:0x000000 EXIT:216:0x000000 OPTIONS:249:0x000000; do
    IFS=: read -r name top colour <<<"$button"
    [ "$(count_colour "$dump" "$colour" $((top + 3)) 568 659)" -gt 20 ] && printf '%s ' "$name"
  done
  echo
}

# wait_change <window> <dump> [seconds]: waits until the window's pixels
# differ from the earlier dump, or fails.
wait_change() {
  local now="$session_dir/now.xwd"
  local tries=$((${3:-10} * 5))
  for _ in $(seq 1 "$tries"); do
    shot "$1" "$now"
    differ "$2" "$now" && return 0
    sleep 0.2
  done
  fail "the window did not change"
}

# wait_still <window> [seconds]: waits until two dumps half a second apart
# are the same (the first paint has ended), or fails.
wait_still() {
  local last="$session_dir/last.xwd" now="$session_dir/now.xwd"
  local tries=$((${2:-20} * 2))
  shot "$1" "$last"
  for _ in $(seq 1 "$tries"); do
    sleep 0.5
    shot "$1" "$now"
    differ "$last" "$now" || return 0
    mv "$now" "$last"
  done
  fail "the window kept changing"
}

# A table that answers: START deals (the human's hand turns from the backs to
# the faces, so the window's pixels change), then the human's cards are
# pressed for a round. Leaves the match running.
expect_game_plays() {
  local before="$session_dir/before.xwd"
  wait_still "$1" "${2:-10}"
  shot "$1" "$before"
  click_start "$1"
  wait_change "$1" "$before" "${2:-10}"
  play_cards "$1" 1
}

# beep_while_box_open <table>: EXIT, a press on the table beside the "Exit"
# box (which answers with a beep), then NO.
beep_while_box_open() {
  click_exit "$1"
  wait_window '^Exit$' "${2:-20}"
  local box=$found_window
  click "$1" 100 100
  sleep 0.5
  click "$box" 65 124
  wait_gone '^Exit$'
}

# play_to_a_clean_exit [beep]: waits for the table, starts a match and plays a
# round of cards; with "beep", presses the table under the exit question and
# answers NO first; then EXIT and YES, and fails unless the program ends with
# status 0. Sets table to the table's window.
play_to_a_clean_exit() {
  wait_window '^Velmarino'
  table=$found_window
  expect_game_plays "$table"
  if [ "${1:-}" = beep ]; then
    beep_while_box_open "$table"
  fi
  confirm_exit "$table"
  wait_exit 20
  local status=$program_status
  show_output
  [ "$status" = 0 ] || fail "the session ended with status $status"
}

stdout_has() {
  grep -qF -- "$1" "$session_dir/stdout.txt"
}

show_output() {
  echo "--- standard output of the program:"
  head -40 "$session_dir/stdout.txt"
  echo "--- standard error of the program:"
  head -20 "$session_dir/stderr.txt"
}
