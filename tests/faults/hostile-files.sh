#!/usr/bin/env bash
# Every file the game keeps (each setting, the statistics, the lock and the
# ranking) replaced at once by a FIFO, a link to /dev/zero, a sparse 100 MB
# file, a link to a private file outside, or binary bytes with escape codes:
# each time the table shows within its usual time, memory stays small, a hand
# is dealt and played, EXIT and YES end with status 0, nothing outside the
# game's own files changes, and the log gains at most one short plain line
# per file (an escaped excerpt at most), never a byte of the file outside and
# no escape code.
# Usage: hostile-files.sh <velmarino>
set -u
. "$(dirname "$0")/session.sh"

settings="Settings/Velmarino/Velmarino"
files="$settings/MarkPlayableCards $settings/ConfirmAbandon $settings/KeepPlayerTrick
  $settings/PauseWhileDialogOpen $settings/Sounds $settings/ShowMatchSummary
  $settings/PauseTenths $settings/ComputerPlayer $settings/LastPlayerName
  $settings/StatisticsMatchesPlayed $settings/StatisticsMatchesWon
  $settings/StatisticsMatchesLost $settings/StatisticsMatchesAbandoned
  $settings/StatisticsHandsPlayed $settings/StatisticsHandsTakenWhole
  $settings/StatisticsLargestMargin $settings/StatisticsCurrentRun
  $settings/StatisticsLongestRun $settings/.lock Data/Velmarino/Score/Classifica.txt"
file_count=$(echo $files | wc -w)
victim="$session_dir/outside/private.txt"
mkdir -p "$session_dir/outside"
printf 'root:x:0:0:a private file outside the game\n' >"$victim"
chmod 600 "$victim"
victim_sum=$(sha256sum <"$victim")
# The largest resident size allowed, in kB: far above the game's own (about
# 6 MB, 30 MB with the sanitizers), far below what reading /dev/zero or the
# 100 MB file would take.
memory_limit_kb=$((200 * 1024))

make_hostile() { # <kind> <path>
  rm -rf "$2"
  case $1 in
    fifo) mkfifo "$2" ;;
    devzero) ln -s /dev/zero "$2" ;;
    huge) truncate -s 100M "$2" ;;
    link) ln -s "$victim" "$2" ;;
    binary) printf '\033]2;owned\007\033[2J\001\377\376 binary' >"$2" ;;
  esac
}

start_xvfb 24
make_fake_aplay "$session_dir/bin"
for kind in fifo devzero huge link binary; do
  work="$session_dir/work-$kind"
  make_workdir "$work"
  mkdir -p "$work/$settings" "$work/Data/Velmarino/Score"
  for file in $files; do
    make_hostile "$kind" "$work/$file"
  done
  start_program "$work" env PATH="$session_dir/bin:$PATH" "$1"
  wait_window "^Velmarino" 10 || true
  table=$found_window
  expect_game_plays "$table"
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$session_program_pid/status")
  [ -n "$peak" ] && [ "$peak" -lt "$memory_limit_kb" ] || fail "$kind: $peak kB resident at most"
  confirm_exit "$table"
  wait_exit 20
  [ "$program_status" = 0 ] || { show_output; fail "$kind: the program ended with status $program_status"; }
  [ "$(sha256sum <"$victim")" = "$victim_sum" ] || fail "$kind: the file outside changed"
  lines=$(wc -l <"$work/log.txt")
  [ "$lines" -le "$file_count" ] || { cat "$work/log.txt"; fail "$kind: $lines log lines for $file_count files"; }
  LC_ALL=C grep -q '[^ -~]' "$work/log.txt" && { cat -v "$work/log.txt"; fail "$kind: a log line holds a byte that is not plain text"; }
  LC_ALL=C grep -q '^.\{321,\}' "$work/log.txt" && fail "$kind: a log line is longer than 320 bytes"
  grep -q 'root:x' "$session_dir/stdout.txt" && fail "$kind: the log shows the file outside"
  LC_ALL=C grep -q "$(printf '\033')" "$session_dir/stdout.txt" && fail "$kind: an escape code reached standard output"
  echo "$kind: $lines log lines, $peak kB at most"
done
echo "Every kept file replaced by hostile entries: the game played, changed nothing outside, logged little."
