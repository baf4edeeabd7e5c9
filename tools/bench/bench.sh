#!/usr/bin/env bash
# Side-by-side measurements of the game, on a private Xvfb without a window
# manager: the built velmarino beside xlogo (x11-apps, a near-minimal X
# program: the floor) and ace-solitaire (ace-of-penguins, a small Xlib card
# game: the peer), each started several times in turn; the medians go into
# docs/performance.md, in the section between the bench markers.
#
#   tools/bench/bench.sh [--runs N] [--idle-seconds S] [--build DIR] [--no-write]
#
# Outside figures come from paint_probe (the screen: XDamage and the window's
# pixels; /proc for memory and CPU); the inside figures of the table's
# repaints from table_bench (Google Benchmark). Nothing here passes or fails.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
. tools/lib/packages.sh

runs=5
idle=20
build=build/bench
write=1
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --no-write) write=0; shift ;;
    *) echo "bench.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

ensure_packages cmake g++ make libx11-dev libxtst-dev libxdamage-dev libbenchmark-dev \
  googletest libgtest-dev xvfb xfonts-base x11-apps ace-of-penguins || exit 1
ace=$(command -v ace-solitaire || echo /usr/games/ace-solitaire)
xlogo=$(command -v xlogo || echo /usr/bin/xlogo)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null \
  && cmake --build "$build" -j"$(nproc)" --target velmarino paint_probe table_bench timer_floor \
  >/dev/null || { echo "bench.sh: the Release build failed" >&2; exit 1; }
velmarino="$root/$build/shell/velmarino"
probe="$root/$build/tools/bench/paint_probe"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-bench.XXXXXX")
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

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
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

for run in $(seq 1 "$runs"); do
  echo "bench: run $run of $runs"
  probe_run xlogo "$run" -- "$xlogo"
  probe_run ace "$run" -- "$ace"
  probe_run velmarino "$run" --table -- "$velmarino"
  floor_run "$run"
done

echo "bench: the table's repaints inside the program"
(cd "$work/game" && "$root/$build/tools/bench/table_bench" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null) >"$work/inside.csv"

# The median of one key over the runs of one program ("-" when missing).
median() {
  cat "$work/$1".* 2>/dev/null | awk -F= -v key="$2" '$1 == key { print $2 }' | sort -g \
    | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
             else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# A column of the inside benchmark's median row, in microseconds.
# With one repetition there is no median row, only the run's own.
inside() {
  awk -F, -v name="$1" -v column="$2" '
    $1 == "\"" name "_median\"" { median = $column }
    $1 == "\"" name "\"" { single = $column }
    END { v = median != "" ? median : single; if (v == "") print "-"; else printf "%.0f", v }' \
    "$work/inside.csv"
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
  expose_ms:2 expose_cpu_us:0 expose_server_us:0 table_ok:0; do
  key=${pair%:*} decimals=${pair#*:}
  printf -v "x_$key" '%s' "$(fmt "$(median xlogo "$key")" "$decimals")"
  printf -v "a_$key" '%s' "$(fmt "$(median ace "$key")" "$decimals")"
  printf -v "v_$key" '%s' "$(fmt "$(median velmarino "$key")" "$decimals")"
done
floor_idle=$(fmt "$(median floor idle_cpu_pct)" 3)
paint_vs_ace=$(ratio "$v_paint_ms" "$a_paint_ms")
paint_vs_xlogo=$(ratio "$v_paint_ms" "$x_paint_ms")
rss_vs_ace=$(ratio "$v_rss_kb" "$a_rss_kb")
repaint_wall_ms=$(awk -v us="$(inside fullRepaint 3)" 'BEGIN { printf "%.2f", us / 1000 }')

section=$(cat <<MARKDOWN
<!-- bench.sh: begin (written by tools/bench/bench.sh; edit the script, not this section) -->
## Side by side: start-up, memory, idle and repaints

Measured by \`tools/bench/bench.sh\` on $(date -u +%Y-%m-%d), commit $(git rev-parse --short HEAD),
$(nproc) CPUs, Linux $(uname -r), on a private Xvfb (1280x1024x24) without a window manager.
Each program was started $runs times in turn; the figures are medians. Start-up and repaints are
seen from the screen (DAMAGE events and the window's pixels), memory and CPU from /proc.

| figure | xlogo (floor) | ace-solitaire (peer) | velmarino |
|---|---|---|---|
| start to window mapped, ms | $x_map_ms | $a_map_ms | $v_map_ms |
| start to first complete paint, ms | $x_paint_ms | $a_paint_ms | $v_paint_ms |
| CPU used by then, ms | $x_startup_cpu_ms | $a_startup_cpu_ms | $v_startup_cpu_ms |
| resident memory after start-up, kB | $x_rss_kb | $a_rss_kb | $v_rss_kb |
| idle CPU over ${idle} s, % of one core | $x_idle_cpu_pct | $a_idle_cpu_pct | $v_idle_cpu_pct |
| wake-ups per second while idle | $x_idle_wakeups_per_s | $a_idle_wakeups_per_s | $v_idle_wakeups_per_s |
| full repaint (one Expose): until the last drawing, ms | $x_expose_ms | $a_expose_ms | $v_expose_ms |
| full repaint: CPU of the program, µs | $x_expose_cpu_us | $a_expose_cpu_us | $v_expose_cpu_us |
| full repaint: CPU of the X server, µs | $x_expose_server_us | $a_expose_server_us | $v_expose_server_us |

The game's table was complete at its first paint (banner, buttons and 40 backs seen on the
screen) in the median run: $( [ "$v_table_ok" = "1" ] && echo yes || echo "NO ($v_table_ok)" ).
A bare program that only waits for a 30 ms interval timer (\`timer_floor\`) uses
$floor_idle % of one core here: that is the floor under any program with the game's step timer.

Inside the program (\`table_bench\`, each repaint followed by XSync, so the server's drawing counts):

| repaint | wall, µs | CPU of the program, µs |
|---|---|---|
| full repaint of the table (what every Expose does) | $(inside fullRepaint 3) | $(inside fullRepaint 4) |
| one computer move (card off the fan, fan closed, card on the trick place) | $(inside computerMove 3) | $(inside computerMove 4) |

| target | measured | verdict |
|---|---|---|
| first complete paint no slower than ace-solitaire's | ratio $paint_vs_ace | $(verdict "$paint_vs_ace" 1) |
| first complete paint within 2x of xlogo's | ratio $paint_vs_xlogo | $(verdict "$paint_vs_xlogo" 2) |
| idle CPU under 0.1 % of one core | $v_idle_cpu_pct % (timer floor $floor_idle %) | $(verdict "$v_idle_cpu_pct" 0.1) |
| resident memory within 2x of ace-solitaire's | ratio $rss_vs_ace | $(verdict "$rss_vs_ace" 2) |
| full repaint under 5 ms on Xvfb | $v_expose_ms ms on the screen, $repaint_wall_ms ms inside | $(verdict "$v_expose_ms" 5) |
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
