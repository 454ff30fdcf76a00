#!/bin/sh
# The full search's speed: for the start position and a middlegame, the depth reached and the
# nodes per second of the last iteration finished within one second ("go movetime 1000", book
# off), over RUNS runs (default 5), with the median of each; then the same, one run each, over
# the benchmark suite's positions (bench/engine/bench_positions.h), with the medians over the
# suite. Not part of `make test`.
#
# Usage: tools/uci/speed.sh [RUNS [CORE [THREADS]]]   (CORE: pin the engine with taskset,
# default 0; THREADS: the Threads option, default 1, given cores CORE..CORE+THREADS-1)
# The engine is build/release/tools/uci/chessroom-uci (make build), or $CHESSROOM_UCI.
set -eu

runs=${1:-5}
core=${2:-0}
threads=${3:-1}
cores=$core-$((core + threads - 1))
root=$(cd "$(dirname "$0")/../.." && pwd)
engine=${CHESSROOM_UCI:-$root/build/release/tools/uci/chessroom-uci}
[ -x "$engine" ] || { echo "speed.sh: no engine at $engine: run make build first" >&2; exit 1; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    name=$1
    position=$2
    out=$(mktemp)
    i=0
    while [ "$i" -lt "$runs" ]; do
        printf 'setoption name OwnBook value false\nsetoption name Threads value %s\nposition %s\ngo movetime 1000\n' \
            "$threads" "$position" |
            taskset -c "$cores" "$engine" | grep '^info depth' | tail -1 >>"$out"
        i=$((i + 1))
    done
    depth=$(awk '{ for (i = 1; i < NF; i++) if ($i == "depth") print $(i + 1) }' "$out" | median)
    nps=$(awk '{ for (i = 1; i < NF; i++) if ($i == "nps") print $(i + 1) }' "$out" | median)
    echo "$name: depth $depth, $nps nodes per second (median of $runs)"
    rm -f "$out"
}

measure "start position" "startpos"
measure "middlegame" "fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 8"

suite=$(mktemp)
sed -n 's/^ *{"[A-Za-z]*", "\(.*\)"},$/\1/p' "$root/bench/engine/bench_positions.h" |
    while read -r fen; do
        printf 'setoption name OwnBook value false\nsetoption name Threads value %s\nposition fen %s\ngo movetime 1000\n' \
            "$threads" "$fen" |
            taskset -c "$cores" "$engine" | grep '^info depth' | tail -1 >>"$suite"
    done
count=$(wc -l <"$suite")
depth=$(awk '{ for (i = 1; i < NF; i++) if ($i == "depth") print $(i + 1) }' "$suite" | median)
nps=$(awk '{ for (i = 1; i < NF; i++) if ($i == "nps") print $(i + 1) }' "$suite" | median)
echo "benchmark suite ($count positions): median depth $depth, median $nps nodes per second"
rm -f "$suite"
