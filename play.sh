#!/usr/bin/env bash
# Builds Velmarino (Release) and starts it with the repository as working
# directory, where it reads Data/ and writes log.txt.
set -euo pipefail
cd "$(dirname "$0")"
. tools/lib/packages.sh

ensure_packages cmake g++ make libx11-dev libxft-dev pkgconf fonts-inconsolata nlohmann-json3-dev x11-utils xfonts-base gettext \
  alsa-utils

if ! xdpyinfo >/dev/null 2>&1; then
  echo "No X display is reachable (DISPLAY=${DISPLAY:-unset}): run ./play.sh from a desktop session, or without one as: xvfb-run ./play.sh" >&2
  exit 1
fi

cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DVELMARINO_TESTS=OFF -DVELMARINO_BENCHMARKS=OFF >/dev/null
cmake --build build/play -j"$(nproc)" --target velmarino
exec build/play/shell/velmarino
