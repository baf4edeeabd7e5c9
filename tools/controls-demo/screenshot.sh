#!/bin/sh
# Makes docs/controls.png: starts a private Xvfb, runs controls-demo on it,
# grabs the demo window's area of the screen and stops both again.
# Usage: tools/controls-demo/screenshot.sh [build-dir] [display]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
display=${2:-:97}
demo="$build/tools/controls-demo/controls-demo"
[ -x "$demo" ] || { echo "controls-demo not built in $build" >&2; exit 1; }

if xdpyinfo -display "$display" >/dev/null 2>&1; then
    echo "display $display is in use; name a free one" >&2
    exit 1
fi
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
demoPid=
cleanup() {
    [ -n "$demoPid" ] && kill "$demoPid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# Wait for our own server; an Xvfb that found the display taken has exited.
ready=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$xvfb" 2>/dev/null || break
    if xdpyinfo -display "$display" >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.5
done
if [ -z "$ready" ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "could not start Xvfb on $display (in use?)" >&2
    exit 1
fi

# The demo writes its log.txt into the working directory; keep it out of the tree.
work=$(mktemp -d)
(cd "$work" && DISPLAY="$display" exec "$demo") >/dev/null &
demoPid=$!
sleep 2
mkdir -p "$root/docs"
import -display "$display" -window root -crop 660x470+0+0 +repage "$root/docs/controls.png"
rm -rf "$work"
echo "wrote $root/docs/controls.png"
