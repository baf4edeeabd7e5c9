#!/usr/bin/env bash
# Makes the pictures of the README from the real program, each on a private
# Xvfb under openbox: docs/screenshot.png (the table in the middle of a hand,
# the playable cards marked), docs/screenshot-it.png (the same in Italian),
# docs/screenshot-2x.png (a crop of the table at scale 2), docs/options.png
# (the Options dialog over the table), docs/scores.png (the Scores dialog),
# docs/maximised.png (the table maximised on a 1920 x 1080 screen) and
# docs/trick.png (a finished trick, its taker framed).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/screenshot.sh docs/screenshot.png
LANG=C.UTF-8 LANGUAGE=it tools/screenshot.sh docs/screenshot-it.png
tools/screenshot.sh --maximised docs/maximised.png
tools/screenshot.sh --trick docs/trick.png

run() {
  tests/support/run-with-xvfb.sh python3 tests/e2e/play_e2e.py \
    --velmarino build/screenshot/shell/velmarino --data Data \
    --workdir build/screenshot/run "$@"
}
VELMARINO_XVFB_SCREEN=2560x1600x24 run --scale 2 --crop 160,200,640,400 \
  --screenshot "$PWD/docs/screenshot-2x.png"
run --animate --options-shot "$PWD/docs/options.png"
run --scores-shot "$PWD/docs/scores.png"
