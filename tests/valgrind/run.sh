#!/usr/bin/env bash
# A played session under valgrind's memcheck: start, START, a few tricks,
# INFO and its dialog closed with Escape, EXIT and YES. Passes when memcheck
# reports no invalid read or write, no use of an undefined value and no
# definitely or indirectly lost block (what Xlib keeps for the life of the
# process is suppressed in xlib.supp, each entry with its reason).
# Usage: run.sh <velmarino>   (a build without sanitizers)
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../faults/session.sh"
program=$1
report="$session_dir/memcheck.txt"

command -v valgrind >/dev/null || fail "valgrind is not installed"
start_xvfb 24
make_fake_aplay "$session_dir/bin"
make_workdir "$session_dir/work"
start_program "$session_dir/work" env PATH="$session_dir/bin:$PATH" \
  valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --track-origins=yes \
  --child-silent-after-fork=yes --num-callers=30 --suppressions="$here/xlib.supp" \
  --log-file="$report" "$program"

# Under memcheck the program runs some 20 to 50 times slower.
wait_window '^Velmarino' 90
table=$found_window
expect_game_plays "$table" 60
play_cards "$table" 5
[ -n "${VALGRIND_SHOT:-}" ] && shot "$table" "$VALGRIND_SHOT"
click_info "$table"
wait_window '^Info' 60
xdotool mousemove --window "$found_window" 40 40 key Escape
wait_gone '^Info' 60
confirm_exit "$table" 60
wait_exit 120
status=$program_status

show_output
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|Invalid|uninitialised' "$report"
if [ "$status" != 0 ]; then
  cat "$report"
  fail "memcheck found errors or the session did not end cleanly (status $status)"
fi
echo "memcheck: no errors in the played session."
