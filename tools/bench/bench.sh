#!/usr/bin/env bash
# Side-by-side measurements of the game, on a private Xvfb without a window
# manager: the built velmarino at the display scales 1, 2 and 3 beside xlogo
# (x11-apps, a near-minimal X program: the floor) and ace-solitaire (ace-of-penguins, a small Xlib card
# game: the peer), and beside window_floor, a window of the table's size at
# each scale that draws nothing (the server's own floor for that size), each
# started several times in turn; the medians go into docs/performance.md, in
# the section between the bench markers.
#
#   tools/bench/bench.sh [--runs N] [--idle-seconds S] [--build DIR] [--before REV]
#                        [--no-write]
#
# With --before REV the game of that commit is built too (with today's bench
# tools, in DIR-before) and measured in the same runs, turn about with today's
# build, at each scale; the section then shows both side by side.
#
# Outside figures come from paint_probe (the screen: XDamage and the window's
# pixels; /proc for memory and CPU); the inside figures of the table's
# repaints from table_bench (Google Benchmark), at each scale. The screen is
# 3840x2160: the table at scale 3 (2400x1800) must lie wholly on it to be read
# back, wherever the game places its window. Nothing here
# passes or fails.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. tools/lib/packages.sh

runs=5
idle=20
build=build/bench
before_rev=""
write=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --before) before_rev=$2; shift 2 ;;
    --no-write) write=0; shift ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

ensure_packages cmake g++ make libx11-dev libxtst-dev libxft-dev pkgconf fonts-inconsolata libxdamage-dev libbenchmark-dev \
  googletest libgtest-dev xvfb xfonts-base x11-apps ace-of-penguins strace || exit 1
ace=$(command -v ace-solitaire || echo /usr/games/ace-solitaire)
xlogo=$(command -v xlogo || echo /usr/bin/xlogo)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null \
  && cmake --build "$build" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target velmarino paint_probe table_bench timer_floor window_floor \
  >/dev/null || { echo "bench.sh: the Release build failed" >&2; exit 1; }
velmarino="$root/$build/shell/velmarino"
probe="$root/$build/tools/bench/paint_probe"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-bench.XXXXXX")
# The game of the earlier commit, with today's bench tools beside it.
builds=now
# Its sources stay in one place, which the build's cache names.
if [ -n "$before_rev" ]; then
  before_src="$build-before-src"
  rm -rf "$before_src" && mkdir -p "$before_src"
  git archive "$before_rev" | tar -x -C "$before_src" \
    && cp tools/bench/*.cpp tools/bench/CMakeLists.txt "$before_src/tools/bench/" \
    && cmake -S "$before_src" -B "$build-before" -DCMAKE_BUILD_TYPE=Release >/dev/null \
    && cmake --build "$build-before" -j"$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target velmarino table_bench \
    >/dev/null || { echo "bench.sh: the build of $before_rev failed" >&2; exit 1; }
  builds="now before"
fi
# The build directory of a build's name.
build_dir() { if [ "$1" = before ]; then echo "$root/$build-before"; else echo "$root/$build"; fi; }
server=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The game plays its sounds with aplay; a fake one keeps the runs silent.
mkdir -p "$work/bin" "$work/game"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/aplay"
chmod +x "$work/bin/aplay"
export PATH="$work/bin:$PATH"
cp -r Data "$work/game/Data"

screen=3840x2160
Xvfb -displayfd 3 -screen 0 ${screen}x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
[ -s "$work/display" ] || { echo "bench.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# One probe run of a program; its key=value lines go to a file per run.
probe_run() {
  local name=$1 run=$2; shift 2
  (cd "$work/game" && "$probe" --idle-seconds "$idle" --exposes 40 --server-pid "$server" "$@") \
    2>/dev/null | grep -E '^[a-z_]+=' >"$work/$name.$run"
}

# The idle CPU of the bare 30 ms timer, over the same idle period.
floor_run() {
  "$root/$build/tools/bench/timer_floor" &
  local pid=$!
  sleep 1
  local before after
  before=$(awk '{print $1}' "/proc/$pid/schedstat")
  sleep "$idle"
  after=$(awk '{print $1}' "/proc/$pid/schedstat")
  kill "$pid"; wait "$pid" 2>/dev/null
  awk -v a="$before" -v b="$after" -v s="$idle" \
    'BEGIN { printf "idle_cpu_pct=%.3f\n", (b - a) / 1e7 / s }' >"$work/floor.$1"
}

load=$(cut -d' ' -f1-3 /proc/loadavg)
for run in $(seq 1 "$runs"); do
  echo "bench: run $run of $runs"
  probe_run xlogo "$run" -- "$xlogo"
  probe_run ace "$run" -- "$ace"
  for scale in 1 2 3; do
    probe_run "velmarino$scale" "$run" --table --scale "$scale" -- "$velmarino" --scale "$scale"
    [ -n "$before_rev" ] && probe_run "before$scale" "$run" --table --scale "$scale" -- \
      "$(build_dir before)/shell/velmarino" --scale "$scale"
  done
  # xlogo in a window of the table's size at scales 2 and 3: what the server
  # alone spends on a window that large.
  probe_run xlogo2 "$run" -- "$xlogo" -geometry 1600x1200
  probe_run xlogo3 "$run" -- "$xlogo" -geometry 2400x1800
  # A window of the table's size at each scale that draws nothing: what the
  # server needs to map and expose it, whatever the program.
  for scale in 1 2 3; do
    probe_run "window$scale" "$run" -- "$root/$build/tools/bench/window_floor" \
      $((800 * scale)) $((600 * scale))
  done
  floor_run "$run"
done

echo "bench: the table's repaints inside the program"
for scale in 1 2 3; do
  (cd "$work/game" && "$root/$build/tools/bench/table_bench" --scale "$scale" \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null) >"$work/inside$scale.csv"
done

# X requests and system calls on the X connection per full repaint (each
# followed by XSync, whose own round trip is counted among the calls): the
# calls of 100 repaints under strace less those of none.
echo "bench: requests and system calls per full repaint"
socket_calls=writev,sendmsg,recvmsg,read,write,readv,poll,ppoll,select
for name in $builds; do
  bench_tool="$(build_dir "$name")/tools/bench/table_bench"
  for scale in 1 2 3; do
    (cd "$work/game" && "$bench_tool" --scale "$scale" --repaints 100) >"$work/requests.$name$scale" 2>/dev/null
    for count in 0 100; do
      (cd "$work/game" && strace -qq -o "$work/strace.$count" -e trace="$socket_calls" \
        "$bench_tool" --scale "$scale" --repaints "$count" >/dev/null 2>&1)
    done
    awk -v a="$(grep -vc resumed "$work/strace.0")" -v b="$(grep -vc resumed "$work/strace.100")" \
      'BEGIN { printf "syscalls_per_repaint=%.1f\n", (b - a) / 100 }' >>"$work/requests.$name$scale"
  done
done
requests() {
  awk -F= -v key="$3" '$1 == key { print $2 }' "$work/requests.$1$2" 2>/dev/null | head -1
}

# The median of one key over the runs of one program ("-" when missing).
median() {
  cat "$work/$1".* 2>/dev/null | awk -F= -v key="$2" '$1 == key { print $2 }' | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
             else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# A column of the inside benchmark's median row at a scale, in microseconds.
# With one repetition there is no median row, only the run's own.
inside() {
  awk -F, -v name="$1" -v column="$2" '
    $1 == "\"" name "_median\"" { median = $column }
    $1 == "\"" name "\"" { single = $column }
    END { v = median != "" ? median : single; if (v == "") print "-"; else printf "%.0f", v }' \
    "$work/inside$3.csv"
}
# A figure with the given number of decimals ("-" stays).
fmt() {
  awk -v v="$1" -v d="$2" 'BEGIN { if (v == "-" || v == "") print "-"; else printf "%.*f", d, v }'
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'
}
verdict() {
  awk -v v="$1" -v limit="$2" 'BEGIN { if (v == "-") print "not measured"; else if (v <= limit) print "met"; else print "missed" }'
}

# Each key with the decimals it is shown with.
for pair in map_ms:1 paint_ms:1 rss_kb:0 startup_cpu_ms:1 idle_cpu_pct:3 idle_wakeups_per_s:1 \
  expose_ms:2 expose_cpu_us:0 expose_server_us:0 table_ok:0 drag_ms:2 drag_cpu_us:0 \
  drag_server_us:0 click_ms:2; do
  key=${pair%:*} decimals=${pair#*:}
  printf -v "x_$key" '%s' "$(fmt "$(median xlogo "$key")" "$decimals")"
  printf -v "a_$key" '%s' "$(fmt "$(median ace "$key")" "$decimals")"
  for scale in 1 2 3; do
    printf -v "v${scale}_$key" '%s' "$(fmt "$(median "velmarino$scale" "$key")" "$decimals")"
    printf -v "b${scale}_$key" '%s' "$(fmt "$(median "before$scale" "$key")" "$decimals")"
  done
  for scale in 2 3; do
    printf -v "x${scale}_$key" '%s' "$(fmt "$(median "xlogo$scale" "$key")" "$decimals")"
  done
  for scale in 1 2 3; do
    printf -v "f${scale}_$key" '%s' "$(fmt "$(median "window$scale" "$key")" "$decimals")"
  done
done
floor_idle=$(fmt "$(median floor idle_cpu_pct)" 3)
paint_vs_ace=$(ratio "$v1_paint_ms" "$a_paint_ms")
paint_vs_xlogo=$(ratio "$v1_paint_ms" "$x_paint_ms")
paint_2_vs_1=$(ratio "$v2_paint_ms" "$v1_paint_ms")
rss_vs_ace=$(ratio "$v1_rss_kb" "$a_rss_kb")
rss_2_vs_1=$(ratio "$v2_rss_kb" "$v1_rss_kb")
repaint_wall_ms=$(awk -v us="$(inside fullRepaint 3 1)" 'BEGIN { printf "%.2f", us / 1000 }')
# The full repaint at scale 1 before the display scale came in, on the screen.
repaint_before_ms=4.3
# Both of two figures within their limits.
both() {
  awk -v a="$1" -v b="$2" -v limit="$3" 'BEGIN { if (a == "-" || b == "-") print "not measured";
    else if (a <= limit && b <= limit) print "met"; else print "missed" }'
}

# One figure of today's build, after that of the earlier build when there is one.
pair() {
  if [ -n "$before_rev" ]; then echo "$1 → $2"; else echo "$2"; fi
}
# The largest of three figures ("-" when any is missing).
largest() {
  awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { if (a == "-" || b == "-" || c == "-" || a == "" || b == "" || c == "") print "-";
    else { m = a; if (b > m) m = b; if (c > m) m = c; print m } }'
}
# The ratio of today's figure to the earlier build's at each scale, and the
# largest of the three.
worst_ratio() {
  local key=$1 worst="-" r
  for scale in 1 2 3; do
    eval "r=\$(ratio \"\$v${scale}_$key\" \"\$b${scale}_$key\")"
    worst=$(awk -v w="$worst" -v r="$r" 'BEGIN { if (r == "-") print w; else if (w == "-" || r > w) print r; else print w }')
  done
  echo "$worst"
}
for scale in 1 2 3; do
  for name in now before; do
    printf -v "rq_${name}${scale}" '%s' "$(fmt "$(requests "$name" "$scale" requests_per_repaint)" 0)"
    printf -v "sc_${name}${scale}" '%s' "$(fmt "$(requests "$name" "$scale" syscalls_per_repaint)" 0)"
  done
done
cpu_worst=$(largest "$v1_expose_cpu_us" "$v2_expose_cpu_us" "$v3_expose_cpu_us")
calls_worst=$(largest "$sc_now1" "$sc_now2" "$sc_now3")
repaint_rows=$(for row in "X requests per full repaint:rq" "system calls on the X connection per full repaint (with its XSync):sc"; do
  label=${row%:*} prefix=${row##*:}
  printf '| %s |' "$label"
  for scale in 1 2 3; do eval "printf ' %s |' \"\$(pair \"\$${prefix}_before$scale\" \"\$${prefix}_now$scale\")\""; done
  echo
done
for row in "full repaint (one Expose): CPU of the program, µs:expose_cpu_us" \
  "full repaint: CPU of the X server, µs:expose_server_us" \
  "full repaint: until the last drawing, ms:expose_ms" \
  "dialog dragged across the table: CPU of the program per motion, µs:drag_cpu_us" \
  "dialog dragged: CPU of the X server per motion, µs:drag_server_us" \
  "dialog dragged: until the last drawing of a motion, ms:drag_ms" \
  "start to first complete paint, ms:paint_ms" \
  "CPU of the program by its first complete paint, ms:startup_cpu_ms" \
  "press on INFO to the first pixel drawn, ms:click_ms"; do
  label=${row%:*} key=${row##*:}
  printf '| %s |' "$label"
  for scale in 1 2 3; do eval "printf ' %s |' \"\$(pair \"\$b${scale}_$key\" \"\$v${scale}_$key\")\""; done
  echo
done)

section=$(cat <<MARKDOWN
<!-- bench.sh: begin (written by tools/bench/bench.sh; edit the script, not this section) -->
## Side by side: start-up, memory, idle and repaints

Measured by \`tools/bench/bench.sh\` on $(date -u +%Y-%m-%d), commit $(git rev-parse --short HEAD),
$(nproc) CPUs, Linux $(uname -r), load average $load at the start, on a private Xvfb
(${screen}x24) without a window manager. Each program, and the game at each display scale
(\`--scale 1\`, \`2\`, \`3\`), was started $runs times in turn; the figures are medians. Start-up and repaints are
seen from the screen (DAMAGE events and the window's pixels), memory and CPU from /proc; the
pointer rests in the screen's far corner, outside every window, so no Expose brings crossing events.

| figure | xlogo (floor) | ace-solitaire (peer) | velmarino, scale 1 | scale 2 | scale 3 |
|---|---|---|---|---|---|
| start to window mapped, ms | $x_map_ms | $a_map_ms | $v1_map_ms | $v2_map_ms | $v3_map_ms |
| start to first complete paint, ms | $x_paint_ms | $a_paint_ms | $v1_paint_ms | $v2_paint_ms | $v3_paint_ms |
| CPU used by then, ms | $x_startup_cpu_ms | $a_startup_cpu_ms | $v1_startup_cpu_ms | $v2_startup_cpu_ms | $v3_startup_cpu_ms |
| resident memory after start-up, kB | $x_rss_kb | $a_rss_kb | $v1_rss_kb | $v2_rss_kb | $v3_rss_kb |
| idle CPU over ${idle} s, % of one core | $x_idle_cpu_pct | $a_idle_cpu_pct | $v1_idle_cpu_pct | $v2_idle_cpu_pct | $v3_idle_cpu_pct |
| wake-ups per second while idle | $x_idle_wakeups_per_s | $a_idle_wakeups_per_s | $v1_idle_wakeups_per_s | $v2_idle_wakeups_per_s | $v3_idle_wakeups_per_s |
| full repaint (one Expose): until the last drawing, ms | $x_expose_ms | $a_expose_ms | $v1_expose_ms | $v2_expose_ms | $v3_expose_ms |
| full repaint: CPU of the program, µs | $x_expose_cpu_us | $a_expose_cpu_us | $v1_expose_cpu_us | $v2_expose_cpu_us | $v3_expose_cpu_us |
| full repaint: CPU of the X server, µs | $x_expose_server_us | $a_expose_server_us | $v1_expose_server_us | $v2_expose_server_us | $v3_expose_server_us |

xlogo in a window of the table's size at scale 2 (1600x1200) and 3 (2400x1800), the server's own
cost of a window that large: first complete paint $x2_paint_ms and $x3_paint_ms ms; full repaint
$x2_expose_ms and $x3_expose_ms ms on the screen, $x2_expose_server_us and $x3_expose_server_us µs
of X server CPU.

A window of the table's size that draws nothing (\`window_floor\`, the server alone painting its
background), at the sizes of scales 1, 2 and 3:

| figure | 800x600 | 1600x1200 | 2400x1800 |
|---|---|---|---|
| start to first complete paint, ms | $f1_paint_ms | $f2_paint_ms | $f3_paint_ms |
| full repaint (one Expose), ms | $f1_expose_ms | $f2_expose_ms | $f3_expose_ms |
| full repaint: CPU of the X server, µs | $f1_expose_server_us | $f2_expose_server_us | $f3_expose_server_us |

The game's table was complete at its first paint (banner, buttons and 40 backs seen on the
screen) in the median run: $(for scale in 1 2 3; do eval "ok=\$v${scale}_table_ok"; \
  printf 'scale %s %s; ' "$scale" "$( [ "$ok" = "1" ] && echo yes || echo "NO ($ok)" )"; done)
A bare program that only waits for a 30 ms interval timer (\`timer_floor\`) uses
$floor_idle % of one core here: that is the floor under any program with the game's step timer.

Inside the program (\`table_bench\`, each repaint followed by XSync, so the server's drawing counts):

| repaint | scale | wall, µs | CPU of the program, µs |
|---|---|---|---|
$(for scale in 1 2 3; do
  echo "| full repaint of the table (what every Expose does) | $scale | $(inside fullRepaint 3 "$scale") | $(inside fullRepaint 4 "$scale") |"
done)
$(for scale in 1 2 3; do
  echo "| one computer move (card off the fan, fan closed, card on the trick place) | $scale | $(inside computerMove 3 "$scale") | $(inside computerMove 4 "$scale") |"
done)

The table's repaints$( [ -n "$before_rev" ] && echo ", the build of commit $(git rev-parse --short "$before_rev") → this one, measured in the same runs") (requests and system calls from \`table_bench --repaints\`, the rest from the screen as above; a dialog of 250 x 150 at the game's scale crosses the table in steps of 8 pixels):

| figure | scale 1 | scale 2 | scale 3 |
|---|---|---|---|
$repaint_rows

| target | measured | verdict |
|---|---|---|
| full repaint: CPU of the program at most 150 µs at scales 1, 2 and 3 | $v1_expose_cpu_us, $v2_expose_cpu_us and $v3_expose_cpu_us µs | $(verdict "$cpu_worst" 150) |
| full repaint: at most 20 system calls at scales 1, 2 and 3 | $sc_now1, $sc_now2 and $sc_now3 | $(verdict "$calls_worst" 20) |
$( [ -n "$before_rev" ] && echo "| first complete paint no slower than the earlier build's | largest ratio over the scales $(worst_ratio paint_ms) | $(verdict "$(worst_ratio paint_ms)" 1) |" )
$( [ -n "$before_rev" ] && echo "| press to first pixel no slower than the earlier build's | largest ratio over the scales $(worst_ratio click_ms) | $(verdict "$(worst_ratio click_ms)" 1) |" )
| first complete paint at scale 1 no slower than ace-solitaire's | ratio $paint_vs_ace | $(verdict "$paint_vs_ace" 1) |
| first complete paint at scale 1 no slower than xlogo's | ratio $paint_vs_xlogo | $(verdict "$paint_vs_xlogo" 1) |
| first complete paint at scale 2 within 1.5x of scale 1 | ratio $paint_2_vs_1 (a window that draws nothing: $(ratio "$f2_paint_ms" "$f1_paint_ms")) | $(verdict "$paint_2_vs_1" 1.5) |
| full repaint at scales 2 and 3 no slower than $repaint_before_ms ms (scale 1 before the scale) | $v2_expose_ms and $v3_expose_ms ms on the screen (a window that draws nothing: $f2_expose_ms and $f3_expose_ms ms) | $(both "$v2_expose_ms" "$v3_expose_ms" "$repaint_before_ms") |
| full repaint at scales 2 and 3: CPU of the program under 500 µs | $v2_expose_cpu_us and $v3_expose_cpu_us µs | $(both "$v2_expose_cpu_us" "$v3_expose_cpu_us" 500) |
| resident memory at scale 2 within 1.5x of scale 1 | ratio $rss_2_vs_1 | $(verdict "$rss_2_vs_1" 1.5) |
| idle CPU under 0.1 % of one core | $v1_idle_cpu_pct % (timer floor $floor_idle %) | $(verdict "$v1_idle_cpu_pct" 0.1) |
| resident memory at scale 1 within 2x of ace-solitaire's | ratio $rss_vs_ace | $(verdict "$rss_vs_ace" 2) |
| full repaint at scale 1 under 5 ms on Xvfb | $v1_expose_ms ms on the screen, $repaint_wall_ms ms inside | $(verdict "$v1_expose_ms" 5) |
<!-- bench.sh: end -->
MARKDOWN
)

echo "$section"
[ "$write" -eq 1 ] || exit 0
doc=docs/performance.md
printf '%s\n' "$section" >"$work/section.md"
if grep -q '<!-- bench.sh: begin' "$doc" 2>/dev/null; then
  awk -v file="$work/section.md" '
    /<!-- bench.sh: begin/ { while ((getline line < file) > 0) print line; skip = 1; next }
    /<!-- bench.sh: end -->/ { skip = 0; next }
    !skip { print }' "$doc" >"$work/doc.md" && cp "$work/doc.md" "$doc"
else
  printf '\n%s\n' "$section" >>"$doc"
fi
echo "bench: figures written to $doc"
