#!/usr/bin/env bash
# Soak test of the game: starts a private Xvfb and openbox, puts a fake
# "aplay" first on PATH (it records its calls and exits, so no sound is
# attempted), prepares a working folder with Data/ and runs soak_driver on the
# program for the given time. Everything it started is ended on every exit.
#
#   tests/soak/soak.sh [--seconds N] [--seed S] [--figures FILE]
#                      [--driver PATH] [--program PATH] [--data DIR]
#                      [--memory-slack-kb KB]
# ctest runs the short form; the long form, by hand from the repository root:
#   tests/soak/soak.sh --seconds 1800 --figures soak-figures.txt
set -u

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=40
seed=$(date +%s)
figures=""
slack=1024
driver="$root/build/test/tests/soak/soak_driver"
program="$root/build/test/shell/velmarino"
data="$root/Data"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --figures) figures=$2; shift 2 ;;
    --driver) driver=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --memory-slack-kb) slack=$2; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null 2>&1 || { echo "soak.sh: $tool is not installed (./test.sh installs it)" >&2; exit 1; }
done
driver=$(realpath -m "$driver"); program=$(realpath -m "$program"); data=$(realpath -m "$data")
[ -x "$driver" ] && [ -x "$program" ] || { echo "soak.sh: build soak_driver and velmarino first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-soak.XXXXXX")
server="" manager=""
cleanup() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/bin" "$work/game"
cp -r "$data" "$work/game/Data"
cat >"$work/bin/aplay" <<'FAKE'
#!/bin/sh
echo "$*" >>"$APLAY_CALLS"
exit 0
FAKE
chmod +x "$work/bin/aplay"
export APLAY_CALLS="$work/aplay-calls.txt"
: >"$APLAY_CALLS"
export PATH="$work/bin:$PATH"

# A private server: Xvfb picks a free display number itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "soak.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# Openbox runs its --startup command once it manages windows; a window mapped
# before that (even after it announced itself on the root) may never be.
openbox --sm-disable --startup "touch $work/openbox-ready" >/dev/null 2>&1 &
manager=$!
for _ in $(seq 1 200); do
  [ -e "$work/openbox-ready" ] && break
  sleep 0.05
done
[ -e "$work/openbox-ready" ] || { echo "soak.sh: openbox did not start" >&2; exit 1; }

echo "soak: $seconds s of play on $DISPLAY, seed $seed"
figure_args=()
[ -n "$figures" ] && figure_args=(--figures "$(realpath -m "$figures")")
(cd "$work/game" && timeout -k 5 $((seconds + 90)) "$driver" --seconds "$seconds" --seed "$seed" \
  --memory-slack-kb "$slack" \
  "${figure_args[@]}" -- "$program" >"$work/driver.txt" 2>&1)
status=$?
cat "$work/driver.txt" | grep -E "^[a-z_]+=|SOAK|soak_driver" || true
[ $status -eq 124 ] && echo "soak: the driver did not finish in time"
if [ $status -ne 0 ]; then
  echo "soak: the last lines of the program's output:"
  grep -v -E '^[a-z_]+=' "$work/driver.txt" | tail -15
fi

sounds=$(wc -l <"$APLAY_CALLS")
echo "aplay_calls=$sounds"
errors=$(grep -c -E 'ERRORE|Errore|WARNING' "$work/game/log.txt" 2>/dev/null)
echo "log_errors=${errors:-0}"
if [ "${errors:-0}" -gt 0 ]; then
  echo "soak: the log reports errors:"
  grep -E 'ERRORE|Errore|WARNING' "$work/game/log.txt" | sort | uniq -c | head -20
  status=1
fi
if [ -n "$figures" ]; then
  { echo "aplay_calls=$sounds"; echo "log_errors=${errors:-0}"; echo "seed=$seed"; } >>"$figures"
fi
exit $status
