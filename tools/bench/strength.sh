#!/bin/sh
# Strength of the computer players, measured with the self-play tool on the
# same seeded matches: seat 4 as the rule system ("strategy") and as the
# look-ahead player ("strong") against classic opponents, and seat 4 as the
# rule system against strong opponents. Each run is split into parallel
# chunks (match k of seed S is match 0 of seed S + k) and the summaries are
# added up.
#   tools/bench/strength.sh SIM [MATCHES] [JOBS] [SEED]
set -eu
sim=$1
matches=${2:-2000}
jobs=${3:-6}
seed=${4:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { # name player opponents
    chunk=$(( (matches + jobs - 1) / jobs ))
    first=0
    while [ "$first" -lt "$matches" ]; do
        count=$chunk
        [ $((first + count)) -gt "$matches" ] && count=$((matches - first))
        "$sim" --seed $((seed + first)) --matches "$count" --player "$2" --opponents "$3" \
            | tail -n 1 >"$work/$1.$first" &
        first=$((first + count))
    done
    wait
    cat "$work/$1".* | awk -v name="$1" '
        { match($0, /"hands":[0-9]+/); h = substr($0, RSTART + 8, RLENGTH - 8); hands += h
          match($0, /"meanPoints":\[[^]]*\]/); split(substr($0, RSTART + 14, RLENGTH - 15), p, ",")
          match($0, /"matchesWon":\[[^]]*\]/); split(substr($0, RSTART + 14, RLENGTH - 15), w, ",")
          match($0, /"seconds":[0-9.]+/); secs += substr($0, RSTART + 10, RLENGTH - 10)
          match($0, /"matches":[0-9]+/); m += substr($0, RSTART + 10, RLENGTH - 10)
          for (i = 1; i <= 4; ++i) { pts[i] += p[i] * h; won[i] += w[i] } }
        END { printf "%s: matches %d, hands %d, points per hand %.3f %.3f %.3f %.3f, matches won %d %d %d %d, cpu seconds %.0f\n",
              name, m, hands, pts[1] / hands, pts[2] / hands, pts[3] / hands, pts[4] / hands,
              won[1], won[2], won[3], won[4], secs }'
}

run strategy-vs-classic strategy classic
run strong-vs-classic strong classic
run strategy-vs-strong strategy strong
