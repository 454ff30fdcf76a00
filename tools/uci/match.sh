#!/bin/sh
# Plays chessroom-uci against Fairy-Max through xboard (which drives the UCI engine with
# polyglot) and prints the score. Not part of `make test`: it takes a quarter of an hour and
# needs programs no test uses, so scripts/install-deps does not install them:
#
#   apt-get install xboard polyglot fairymax xvfb
#
# Usage: tools/uci/match.sh [LEVEL [MATCHES [GAMES [MINUTES [INCREMENT [FIRST_CORE]]]]]]
#   LEVEL      the engine's Level option: Full (default), Hard, Medium, Normal or Easy
#   MATCHES    matches run side by side, each pinned to a core of its own (default 8)
#   GAMES      games per match, colours alternating (default 5)
#   MINUTES    base time per game and side (default 1); INCREMENT seconds a move (default 1)
#   FIRST_CORE the first core to pin to (default 0); match k runs on core FIRST_CORE + k
#
# The engine is build/release/tools/uci/chessroom-uci (make build), or $CHESSROOM_UCI. The
# games go to build/match/LEVEL/match-K/games.pgn; the last line printed is the total, with
# Chess Room's points first.
set -eu

level=${1:-Full}
matches=${2:-8}
games=${3:-5}
minutes=${4:-1}
increment=${5:-1}
first_core=${6:-0}

root=$(cd "$(dirname "$0")/../.." && pwd)
engine=${CHESSROOM_UCI:-$root/build/release/tools/uci/chessroom-uci}
PATH=$PATH:/usr/games
for program in xboard polyglot fairymax xvfb-run taskset; do
    command -v "$program" >/dev/null || {
        echo "match.sh: $program is missing: apt-get install xboard polyglot fairymax xvfb" >&2
        exit 1
    }
done
[ -x "$engine" ] || { echo "match.sh: no engine at $engine: run make build first" >&2; exit 1; }

out=$root/build/match/$level
rm -rf "$out"
mkdir -p "$out"

k=0
while [ "$k" -lt "$matches" ]; do
    dir=$out/match-$k
    mkdir -p "$dir"
    core=$((first_core + k))
    # xboard needs a display even with -noGUI; each match gets its own virtual one.
    (cd "$dir" && taskset -c "$core" xvfb-run -a xboard -noGUI -xexit -xponder \
        -fcp "$engine" -fd "$dir" -fUCI -firstOptions "Level=$level" \
        -scp fairymax -sd "$dir" \
        -tc "$minutes" -inc "$increment" -mg "$games" -matchPause 500 \
        -sgf "$dir/games.pgn" -debug -nameOfDebugFile "$dir/xboard.debug" \
        -autoCallFlag true >"$dir/xboard.out" 2>&1) &
    k=$((k + 1))
done
wait

# Score from the games: Chess Room's points, wins, draws, losses.
cat "$out"/match-*/games.pgn >"$out/all.pgn"
awk -v name="Chess Room" -v level="$level" '
    /^\[White / { white = index($0, name) > 0 }
    /^\[Result / {
        result = $2; gsub(/[]"]/, "", result)
        if (result == "1/2-1/2") { draws++ }
        else if ((result == "1-0") == white && result != "*") { wins++ }
        else if (result != "*") { losses++ }
        if (result == "*") unfinished++
    }
    /^\[Termination / || /\{.*\}/ { }
    END {
        played = wins + draws + losses
        printf "Chess Room (Level %s) against Fairy-Max: +%d =%d -%d (%d unfinished): %.1f of %d (%.1f%%)\n",
            level, wins, draws, losses, unfinished, wins + draws / 2, played,
            played ? 100 * (wins + draws / 2) / played : 0
    }' "$out/all.pgn"
