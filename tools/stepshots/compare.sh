#!/usr/bin/env bash
# Plays the same first hand with two builds of the game and compares the table
# at every resting step, pixel for pixel:
#   tools/stepshots/compare.sh [--scale N] OLD_VELMARINO NEW_VELMARINO [WORK_FOLDER]
# The deal is fixed by a preloaded clock, each run has a private Xvfb and
# openbox, and tests/e2e/play_e2e.py --shots writes one PNG per step. With
# --scale both builds run at that display scale, on a screen large enough
# for the table at scale 3.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scale=0
if [ "${1:-}" = "--scale" ]; then
  scale=$2
  shift 2
fi
old=$1 new=$2 work=${3:-$(mktemp -d)}
mkdir -p "$work"
cc -shared -fPIC -o "$work/fixed-clock.so" "$root/tools/stepshots/fixed-clock.c" || exit 1
scale_args=()
if [ "$scale" -gt 0 ]; then
  scale_args=(--scale "$scale")
  export VELMARINO_XVFB_SCREEN=3840x2160x24
fi

shots() {
  LD_PRELOAD="$work/fixed-clock.so" "$root/tests/support/run-with-xvfb.sh" \
    python3 "$root/tests/e2e/play_e2e.py" --velmarino "$1" --data "$root/Data" \
    --workdir "$work/$2.run" --shots "$work/$2" --time-limit 280 "${scale_args[@]}" \
    >"$work/$2.log" 2>&1
}

shots "$old" old & shots "$new" new & wait
status=0
for shot in "$work"/old/*.png; do
  name=$(basename "$shot")
  if ! cmp -s "$shot" "$work/new/$name"; then
    echo "differs: $name"
    status=1
  fi
done
[ "$(ls "$work/old" | wc -l)" = "$(ls "$work/new" | wc -l)" ] || { echo "the step counts differ"; status=1; }
echo "$(ls "$work/old" | wc -l) steps compared in $work: $([ $status = 0 ] && echo identical || echo DIFFERENT)"
exit $status
