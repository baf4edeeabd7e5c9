#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz/ and runs each one on its seed
# corpus in tests/fuzz/corpus/<target>/. New inputs found during a run go to
# build/fuzz/found/<target>/, crashing inputs to build/fuzz/crashes/ (FUZZ_OUT
# names another folder than build/fuzz).
#
#   tests/fuzz/run.sh --short        a fixed number of runs per target (test.sh)
#   tests/fuzz/run.sh --time <s>     each target for <s> seconds
#   tests/fuzz/run.sh --runs <n>     each target for <n> runs
#
# Exits non-zero when a target does not build or any run finds a crash, a
# leak, a time-out or a broken property.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="${FUZZ_OUT:-$root/build/fuzz}"

limit=()
case "${1:---short}" in
  --short) ;;
  --runs) limit=(-runs="$2") ;;
  --time) limit=(-max_total_time="$2") ;;
  *) echo "usage: $0 [--short | --runs <n> | --time <seconds>]" >&2; exit 2 ;;
esac

# The sources of each target besides its own file and FuzzSupport.cpp.
declare -A sources=(
  [bmp_readers]="tests/fuzz/QuietLog.cpp images/BmpFile.cpp util/Files.cpp util/ByteFile.cpp
                 util/Paths.cpp util/Strings.cpp util/TextFile.cpp util/SafeFile.cpp"
  [text_file]="util/TextFile.cpp util/SafeFile.cpp util/Strings.cpp"
  [ranking_load]="tests/fuzz/QuietLog.cpp records/RankingFile.cpp util/Paths.cpp util/Strings.cpp util/FileLock.cpp util/FileTroubleLog.cpp util/Settings.cpp
                  util/TextFile.cpp util/SafeFile.cpp"
  [text_line]="toolkit/TextLine.cpp util/Strings.cpp"
  [match_record]="tests/fuzz/QuietLog.cpp records/RecordEvent.cpp records/MatchReplay.cpp rules/Deck.cpp
                  rules/Legality.cpp rules/StatusMessage.cpp rules/MatchResult.cpp rules/Scoring.cpp
                  rules/Strategy.cpp rules/PlayerView.cpp rules/DealSampler.cpp rules/StrongPlayer.cpp
                  rules/TablePosition.cpp rules/HandInference.cpp rules/EndgameSolver.cpp rules/ExpertPlayer.cpp
                  rules/SeatPlayer.cpp rules/SeatName.cpp rules/GameState_deal.cpp rules/GameState_trick.cpp
                  rules/GameState_scoring.cpp rules/GameState_step.cpp util/Strings.cpp util/Random.cpp
                  tests/fuzz/NoTranslation.cpp"
  [message_line]="net/Message.cpp"
)
declare -A mains=(
  [bmp_readers]=BmpReadersFuzz.cpp [text_file]=TextFileFuzz.cpp
  [ranking_load]=RankingLoadFuzz.cpp [text_line]=TextLineFuzz.cpp
  [message_line]=MessageLineFuzz.cpp [match_record]=MatchRecordFuzz.cpp
)
targets=(bmp_readers text_file ranking_load text_line message_line match_record)
# The runs of --short: a few seconds per target (the ranking target writes
# files in every run and is the slowest).
declare -A short_runs=(
  [bmp_readers]=3000 [text_file]=3000 [ranking_load]=1000 [text_line]=5000 [message_line]=20000
  [match_record]=3000
)

CXX=${FUZZ_CXX:-clang++}
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root")

# Rebuilds a target when any of its files, or this script, is newer than it.
build_target() {
  local target=$1 binary="$out/$1"
  local files=("$here/${mains[$1]}" "$here/FuzzSupport.cpp")
  local file
  for file in ${sources[$1]}; do files+=("$root/$file"); done
  if [ -x "$binary" ] && [ -z "$(find "${files[@]}" "$here"/*.h "$root"/{util,images,rules,records,toolkit,net}/*.h "$0" -newer "$binary" 2>/dev/null)" ]; then
    return 0
  fi
  "$CXX" "${flags[@]}" "${files[@]}" -o "$binary"
}

mkdir -p "$out/crashes"
status=0
pids=()
for target in "${targets[@]}"; do
  build_target "$target" >"$out/$target.build.log" 2>&1 &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "The fuzz target ${targets[$i]} did not build:"
    cat "$out/${targets[$i]}.build.log"
    status=1
  fi
done
[ $status -eq 0 ] || exit $status

for target in "${targets[@]}"; do
  mkdir -p "$out/found/$target"
  log="$out/$target.log"
  runs_limit=("${limit[@]}")
  [ ${#runs_limit[@]} -eq 0 ] && runs_limit=(-runs="${short_runs[$target]}")
  # Absolute paths only: the targets change into a scratch directory.
  "$out/$target" "${runs_limit[@]}" -seed=1 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/crashes/$target-" -print_final_stats=1 \
    "$out/found/$target" "$here/corpus/$target" >"$log" 2>&1
  result=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  if [ $result -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} runs in ${seconds:-?} s, no crash"
  else
    echo "fuzz $target: FAILED (status $result), its log $log ends:"
    tail -30 "$log"
    status=1
  fi
done
exit $status
