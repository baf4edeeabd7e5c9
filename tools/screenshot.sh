#!/usr/bin/env bash
# Makes docs/screenshot.png: the table in the middle of a hand, taken from the
# real program on a private Xvfb. It builds the program, starts it under a
# window manager, deals, plays the human's first cards by clicking and
# captures the table window when three cards lie on the trick places.
# Another file can be named; the program speaks the language of the
# environment, so the Italian picture is made with
#   LANG=C.UTF-8 LANGUAGE=it tools/screenshot.sh docs/screenshot-it.png
# With --maximised first it makes docs/maximised.png instead: the same moment
# of the hand with the window maximised on a 1920 x 1080 screen (the whole
# screen); with --trick, docs/trick.png: a finished trick on the table, its
# taker framed.
set -euo pipefail
mode=--screenshot
picture=screenshot.png
screen=
case "${1:-}" in
  --maximised) mode=--maximised-shot picture=maximised.png screen=1920x1080x24; shift ;;
  --trick) mode=--trick-shot picture=trick.png; shift ;;
esac
shot=$(realpath -m "${1:-$(dirname "$0")/../docs/$picture}")
cd "$(dirname "$0")/.."
. tools/lib/packages.sh

ensure_packages cmake g++ make libx11-dev libxft-dev pkgconf fonts-inconsolata xvfb xfonts-base x11-utils x11-apps xdotool \
  openbox wmctrl python3 gettext

cmake -S . -B build/screenshot -DCMAKE_BUILD_TYPE=Release -DVELMARINO_TESTS=OFF \
  -DVELMARINO_BENCHMARKS=OFF >/dev/null
cmake --build build/screenshot -j"$(nproc)" --target velmarino

VELMARINO_XVFB_SCREEN=${screen:-${VELMARINO_XVFB_SCREEN:-}} \
  tests/support/run-with-xvfb.sh python3 tests/e2e/play_e2e.py \
  --velmarino build/screenshot/shell/velmarino --data Data \
  --workdir build/screenshot/run "$mode" "$shot"
