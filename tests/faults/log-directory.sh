#!/usr/bin/env bash
# What the start does with "log.txt" in the working directory: an old log file
# and a link named so are removed, a directory of that name stays as it was
# (empty or not), and the program still plays and ends normally.
# Usage: log-directory.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

start_xvfb 24
make_fake_aplay "$session_dir/bin"
work="$session_dir/work"

run_and_exit() {
  start_program "$work" env PATH="$session_dir/bin:$PATH" "$1"
  wait_window '^Velmarino'
  confirm_exit "$found_window"
  wait_exit 20
  [ "$program_status" = 0 ] || { show_output; fail "the program ended with status $program_status"; }
}

# An empty directory, then one holding a file.
make_workdir "$work"
mkdir "$work/log.txt"
run_and_exit "$1"
[ -d "$work/log.txt" ] || fail "the empty directory log.txt was removed"
echo keep >"$work/log.txt/inside"
run_and_exit "$1"
[ -f "$work/log.txt/inside" ] || fail "the directory log.txt lost its content"

# An old log file is removed; so is a link, but not the file it points to.
rm -rf "$work/log.txt"
echo "old line" >"$work/log.txt"
run_and_exit "$1"
! grep -q "old line" "$work/log.txt" 2>/dev/null || fail "the old log was kept"
echo "target line" >"$session_dir/target.txt"
rm -f "$work/log.txt"
ln -s "$session_dir/target.txt" "$work/log.txt"
run_and_exit "$1"
[ ! -L "$work/log.txt" ] || fail "the link log.txt was kept"
grep -q "target line" "$session_dir/target.txt" || fail "the file behind the link was changed"
echo "log.txt: only a file or a link is removed at start."
