#!/usr/bin/env bash
# A working directory the program cannot write to: no "log.txt" appears (and
# an old one is left as it was), the log lines still reach standard output,
# and the game plays and ends normally.
#
# The tests run as root, whom permission bits do not stop; so as root the
# program runs as the user "nobody" (setpriv), for whom the directory, owned
# by root with mode 555, is read-only. Any other user just gets mode 555.
# Usage: readonly-workdir.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"
lost="Lost the connection to the X server; the game ends."

# A copy of the program, so that "nobody" can run it wherever the build is.
program="$session_dir/velmarino"
cp "$1" "$program" && chmod 755 "$program"
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
  as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

work="$session_dir/work"
make_workdir "$work"
make_fake_aplay "$session_dir/bin"
chmod 555 "$work"
"${as_reader[@]}" sh -c ": >'$work/probe'" 2>/dev/null && fail "the working directory is writable"

start_xvfb 24
run() {
  start_program "$work" "${as_reader[@]}" env PATH="$session_dir/bin:$PATH" "$program"
}

# A whole game session: no file is written, the exit is clean.
run
play_to_a_clean_exit
[ ! -e "$work/log.txt" ] || fail "log.txt was written"

# An old log that cannot be removed stays as it was, and a line logged now
# (the lost connection) goes to standard output only.
chmod 755 "$work" && echo "old line" >"$work/log.txt" && chmod 555 "$work" "$work/log.txt"
run
wait_window '^Velmarino'
stop_xvfb
wait_exit 20
status=$program_status
show_output
[ "$status" != hung ] || fail "the program still runs 20 s after the X server ended"
stdout_has "$lost" || fail "the lost connection was not reported on standard output"
[ "$(cat "$work/log.txt")" = "old line" ] || fail "the old log.txt changed"
echo "No file was written; the log lines reached standard output."
