#!/usr/bin/env bash
# How the real program chooses its display scale, on a 2560 x 1600 screen (run
# it through run-with-xvfb.sh with VELMARINO_XVFB_SCREEN=2560x1600x24): bad
# --scale values exit with status 2 and an error, --help exits 0, GDK_SCALE=2
# and an Xft.dpi of 192 each give a 1600 x 1200 table, and on a 1280 x 1024
# screen (a second private server) --scale 2 falls back to the largest scale
# that fits, 1.6 (a 1280 x 960 table); on a 640 x 480 screen (a third) the
# table starts at 0.8, as large as the screen, at its top left corner. Each
# started program is ended as soon as its window is up.
#
#   scale_choice.sh <velmarino> [--small-screen | --tiny-screen]
set -u
velmarino=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-scale.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

check() { # message, then the command that must succeed
  local message=$1; shift
  if "$@"; then echo "ok: $message"; else echo "FAILED: $message"; failures=$((failures + 1)); fi
}

refused() { # value: --scale value exits 2 with the error on stderr
  (cd "$work" && "$velmarino" --scale "$1" >"$work/out" 2>"$work/err")
  local status=$?
  [ "$status" -eq 2 ] && grep -q "invalid --scale value '$1'" "$work/err" && ! [ -s "$work/out" ]
}

# Starts the program with the given environment settings and, after "--",
# options, waits for its window and prints "<scale log line>|<width>x<height>"
# (with "+<x>+<y>" after --at), then ends the program.
window_of() {
  local settings=() at=
  [ "${1:-}" = --at ] && { at=1; shift; }
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do settings+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  rm -f "$work/log.txt"
  (cd "$work" && exec env -u VELMARINO_SCALE -u GDK_SCALE "${settings[@]}" "$velmarino" "$@" \
    >/dev/null 2>&1) &
  local pid=$! window="" size="" line=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^Velmarino - ' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    size=$(xwininfo -id "$window" | awk -v at="$at" '/Absolute upper-left X:/ { x = $4 }
      /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
      END { print w "x" h (at ? "+" x "+" y : "") }')
  fi
  line=$(grep -m1 '^Scale ' "$work/log.txt" 2>/dev/null)
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  echo "$line|$size"
}

if [ "${2:-}" = "--small-screen" ]; then
  got=$(window_of -- --scale 2)
  check "--scale 2 on a 1280 x 1024 screen falls back to 1.6 ($got)" \
    test "$got" = "Scale 1.6 (from --scale, 2 lowered to fit the screen)|1280x960"
  exit $failures
fi
if [ "${2:-}" = "--tiny-screen" ]; then
  got=$(window_of --at --)
  check "a 640 x 480 screen starts the table at 0.8 in its corner ($got)" \
    test "$got" = "Scale 0.8 (from default, 1 lowered to fit the screen)|640x480+0+0"
  exit $failures
fi

check "--scale 0 exits 2 with the error" refused 0
check "--scale x exits 2 with the error" refused x
(cd "$work" && "$velmarino" --help >"$work/out" 2>&1)
check "--help prints the usage and exits 0" test $? -eq 0
check "the usage names --scale" grep -q -- "--scale N" "$work/out"

got=$(window_of GDK_SCALE=2 --)
check "GDK_SCALE=2 chooses 2 ($got)" test "$got" = "Scale 2 (from GDK_SCALE)|1600x1200"

xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
got=$(window_of --)
xprop -root -remove RESOURCE_MANAGER
check "an Xft.dpi of 192 chooses 2 ($got)" test "$got" = "Scale 2 (from Xft.dpi)|1600x1200"

VELMARINO_XVFB_SCREEN=1280x1024x24 "$here/../support/run-with-xvfb.sh" "$0" "$velmarino" \
  --small-screen || failures=$((failures + 1))
VELMARINO_XVFB_SCREEN=640x480x24 "$here/../support/run-with-xvfb.sh" "$0" "$velmarino" \
  --tiny-screen || failures=$((failures + 1))
exit $failures
