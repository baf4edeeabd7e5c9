#!/bin/sh
# Strength of the computer players, measured with the self-play tool on the
# same seeded matches: seat 4 as the rule system ("strategy"), the look-ahead
# player ("strong") and the expert against classic opponents, and seat 4 as
# each of them against strong opponents. Each run is split into parallel
# chunks (match k of seed S is match 0 of seed S + k); the points per hand
# come with a 95 % interval (1.96 standard errors over the hands).
#   tools/bench/strength.sh SIM [MATCHES] [JOBS] [SEED] [RUNS] [CHAINS]
# RUNS picks runs by name, for example "expert-vs-classic expert-vs-strong";
# CHAINS is the expert's chains of guesses (--chains, 1 by default).
set -eu
sim=$1
matches=${2:-2000}
jobs=${3:-6}
seed=${4:-1000}
runs=${5:-"strategy-vs-classic strong-vs-classic expert-vs-classic strategy-vs-strong strong-vs-strong expert-vs-strong"}
chains=${6:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # name player opponents
    chunk=$(( (matches + jobs - 1) / jobs ))
    first=0
    while [ "$first" -lt "$matches" ]; do
        count=$chunk
        [ $((first + count)) -gt "$matches" ] && count=$((matches - first))
        "$sim" --seed $((seed + first)) --matches "$count" --player "$2" --opponents "$3" --chains "$chains" \
            | grep -E '"type":"(hand|summary)"' >"$work/$1.$first" &
        first=$((first + count))
    done
    wait
    cat "$work/$1".* | awk -v name="$1" '
        /"type":"hand"/ { match($0, /"points":\[[^]]*\]/); split(substr($0, RSTART + 10, RLENGTH - 11), q, ",")
          n += 1; s += q[4]; ss += q[4] * q[4]; next }
        { match($0, /"hands":[0-9]+/); h = substr($0, RSTART + 8, RLENGTH - 8); hands += h
          match($0, /"meanPoints":\[[^]]*\]/); split(substr($0, RSTART + 14, RLENGTH - 15), p, ",")
          match($0, /"matchesWon":\[[^]]*\]/); split(substr($0, RSTART + 14, RLENGTH - 15), w, ",")
          match($0, /"seconds":[0-9.]+/); secs += substr($0, RSTART + 10, RLENGTH - 10)
          match($0, /"matches":[0-9]+/); m += substr($0, RSTART + 10, RLENGTH - 10)
          for (i = 1; i <= 4; ++i) { pts[i] += p[i] * h; won[i] += w[i] } }
        END { mean = s / n; sd = sqrt((ss - n * mean * mean) / (n - 1))
              printf "%s: matches %d, hands %d, points per hand %.3f %.3f %.3f %.3f (seat 4: %.3f +- %.3f), matches won %d %d %d %d, cpu seconds %.0f\n",
              name, m, hands, pts[1] / hands, pts[2] / hands, pts[3] / hands, pts[4] / hands,
              mean, 1.96 * sd / sqrt(n), won[1], won[2], won[3], won[4], secs }'
}

for name in $runs; do
    player=${name%%-vs-*}
    opponents=${name##*-vs-}
    run "$name" "$player" "$opponents"
done
