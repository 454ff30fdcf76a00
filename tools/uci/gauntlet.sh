#!/bin/sh
# Plays chessroom-uci's full search against Stockfish limited to each UCI_Elo given, through
# chessroom-match (balanced openings, both colours, the engine's own board as judge), and prints
# per level the score and an Elo estimate with its 95 % error bar. Not part of `make test`.
#
# Usage: tools/uci/gauntlet.sh [options] ELO...
#   -g GAMES    games per level (default 40)
#   -t TC       time control, seconds BASE+INC (default 10+0.1)
#   -c CORES    cores to pin the whole match to with taskset (default 11-14)
#   -j N        games played at once (default 4: one a core, as only one engine thinks at a time)
#   -T THREADS  chessroom-uci's Threads option (default 1)
#   -l          calibration: chessroom-uci plays with UCI_LimitStrength at the same UCI_Elo
#   -o OPTION   one more chessroom-uci option, Name=Value (may be repeated)
# Stockfish is /usr/games/stockfish (Debian `stockfish`), a black-box opponent through UCI. The
# engines are build/release/tools/uci/chessroom-uci and chessroom-match (make build), or
# $CHESSROOM_UCI and $CHESSROOM_MATCH. The games go to
# build/gauntlet/ELO-TC-THREADS[-limited].pgn.
set -eu

games=40
tc=10+0.1
cores=11-14
jobs=4
threads=1
limit=false
extra=""
while getopts g:t:c:j:T:lo: flag; do
    case $flag in
        g) games=$OPTARG ;;
        t) tc=$OPTARG ;;
        c) cores=$OPTARG ;;
        j) jobs=$OPTARG ;;
        T) threads=$OPTARG ;;
        l) limit=true ;;
        o) extra="$extra --first-option $OPTARG" ;;
        *) sed -n '2,17p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ "$#" -gt 0 ] || { sed -n '2,17p' "$0" >&2; exit 2; }

root=$(cd "$(dirname "$0")/../.." && pwd)
engine=${CHESSROOM_UCI:-$root/build/release/tools/uci/chessroom-uci}
match=${CHESSROOM_MATCH:-$root/build/release/tools/uci/chessroom-match}
stockfish=/usr/games/stockfish
for program in "$engine" "$match"; do
    [ -x "$program" ] || { echo "gauntlet.sh: no $program: run make build first" >&2; exit 1; }
done
[ -x "$stockfish" ] || { echo "gauntlet.sh: no Stockfish: apt-get install stockfish" >&2; exit 1; }
out=$root/build/gauntlet
mkdir -p "$out"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for elo in "$@"; do
    strength=""
    suffix=""
    name="Chess Room"
    if [ "$limit" = true ]; then
        strength="--first-option UCI_LimitStrength=true --first-option UCI_Elo=$elo"
        name="Chess Room $elo"
        suffix=-limited
    fi
    # shellcheck disable=SC2086 # the option lists are words on purpose
    taskset -c "$cores" "$match" --first "$engine" --name1 "$name" \
        --first-option OwnBook=false --first-option Threads="$threads" $strength $extra \
        --second "$stockfish" --name2 "Stockfish $elo" \
        --second-option UCI_LimitStrength=true --second-option UCI_Elo="$elo" \
        --tc "$tc" --games "$games" --concurrency "$jobs" --pgn "$out/$elo-$tc-$threads$suffix.pgn" |
        tail -1
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
