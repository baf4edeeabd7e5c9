#!/bin/sh
# Digest of the self-play records: one match for each seed from FIRST to
# LAST (seed S alone, as strength.sh splits its runs), every line but the
# summary (whose seconds differ from run to run), hashed with sha256. Equal
# digests before and after a change of the rule code show that every deal,
# card, trick and score stayed the same, byte for byte.
#   tools/bench/selfplay-digest.sh SIM PLAYER OPPONENTS [FIRST] [LAST] [JOBS]
set -eu
sim=$1
player=$2
opponents=$3
first=${4:-1000}
last=${5:-2999}
jobs=${6:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

job=0
while [ "$job" -lt "$jobs" ]; do
    (
        seed=$((first + job))
        while [ "$seed" -le "$last" ]; do
            "$sim" --seed "$seed" --matches 1 --player "$player" --opponents "$opponents" \
                | grep -v '"type":"summary"' >"$work/$seed"
            seed=$((seed + jobs))
        done
    ) &
    job=$((job + 1))
done
wait
seed=$first
while [ "$seed" -le "$last" ]; do
    cat "$work/$seed"
    seed=$((seed + 1))
done | sha256sum | cut -d' ' -f1
