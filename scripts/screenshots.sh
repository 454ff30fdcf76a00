#!/bin/sh
# Writes the review set of screenshots into one folder: the main menu, a two-player game in
# 3D at move 10, the top view, each piece set and each board look (borders, checkers), the
# end of a game with its game-over screen, its review and the LOAD screen, at 1280x720 and
# 720x1280. Usage: scripts/screenshots.sh CHESSROOM_BINARY OUTPUT_DIR
# (`make screenshots` runs it with the release build into build/screenshots).
set -eu
bin=${1:?the chessroom binary}
out=${2:?the output folder}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run SIZE PREFS SCRIPT: one run of the game in a window of SIZE, ten frames a second.
run() {
    "$bin" --prefs "$2" --seed 7 --width "${1%x*}" --height "${1#*x}" --fixed-dt 0.1 \
        --script "$3" >"$work/run.log" 2>&1 || {
        cat "$work/run.log" >&2
        echo "screenshots: the $1 run of $3 failed (log above)" >&2
        exit 1
    }
}

# The pictures show "Graphics: high".
echo '{"graphicsHighEnabled": 1}' > "$work/prefs.json"
for size in 1280x720 720x1280; do
    s="$out/$size"
    {
        echo "wait 3"
        echo "shot $s-main_menu.png"
        if [ "$size" = 1280x720 ]; then
            echo "call setModeType 1"
            echo "call onClickStartGameBtn"
            echo "until screen Help 5"
            echo "back"
            echo "until screen InGame 5"
            # Ten moves of the Ruy Lopez, both sides, played in the top view.
            echo "call onClickCameraBtn"
            echo "wait 3"
            for m in e2:e4 e7:e5 g1:f3 b8:c6 f1:b5 a7:a6 b5:a4 g8:f6 e1:g1 f8:e7 \
                     f1:e1 b7:b5 a4:b3 d7:d6 c2:c3 e8:g8 h2:h3 c6:a5 b3:c2 c7:c5; do
                echo "tap ${m%:*}"
                echo "tap ${m#*:}"
                echo "until idle 10"
            done
        else
            # The same game, continued from the one the first size saved.
            echo "call onClickContinueBtn"
            echo "until screen Help 5"
            echo "back"
            echo "until screen InGame 5"
            echo "call onClickCameraBtn"
        fi
        echo "wait 3"
        echo "shot $s-top_view.png"
        echo "call onClickCameraBtn"
        echo "wait 4"
        echo "shot $s-game_3d_move10.png"
        echo "call goToCustomize"
        echo "wait 2"
        for set in 2 3 1; do
            echo "call onClickChangePiecesTexture"
            echo "wait 3"
            echo "shot $s-pieces_set$set.png"
        done
    } > "$work/$size.txt"
    run "$size" "$work/prefs.json" "$work/$size.txt"
    # The board looks: each border once, with the checkers and tables taking turns.
    for border in 0 1 2 3; do
        checkers=$((border % 3))
        table=$((border % 2))
        name="board$((border + 1))_checkers$((checkers + 1))_table$((table + 1))"
        printf '{"graphicsHighEnabled": 1, "selectedBoardBorder": %d, "selectedCheckers": %d, "selectedTable": %d}\n' \
            "$border" "$checkers" "$table" > "$work/look.json"
        {
            echo "call goToCustomize"
            echo "wait 3"
            echo "shot $s-$name-room.png"
            # Three steps through the piece sets come back to the first one, at the board.
            echo "call onClickChangePiecesTexture"
            echo "call onClickChangePiecesTexture"
            echo "call onClickChangePiecesTexture"
            echo "wait 3"
            echo "shot $s-$name.png"
        } > "$work/look.txt"
        run "$size" "$work/look.json" "$work/look.txt"
    done
    # The end of a game (the result over the final position, the game-over screen), its
    # review, and the LOAD screen with the game kept beside a fresh preferences file.
    mkdir -p "$work/end$size"
    echo '{"graphicsHighEnabled": 1}' > "$work/end$size/prefs.json"
    {
        echo "call setModeType 1"
        echo "call onClickStartGameBtn"
        echo "until screen Help 5"
        echo "back"
        echo "until screen InGame 5"
        echo "wait 6"
        for m in f2:f3 e7:e5 g2:g4 d8:h4; do
            echo "tap ${m%:*}"
            echo "tap ${m#*:}"
            echo "until idle 10"
        done
        echo "wait 1.5"
        echo "shot $s-game_end.png"
        echo "until screen GameOver 10"
        echo "wait 1"
        echo "shot $s-game_over.png"
        echo "click Canvas/AllParent/GameOver/ReviewBtn"
        echo "until screen Review 5"
        echo "call reviewToStart"
        echo "call reviewForward"
        echo "call reviewForward"
        echo "wait 1"
        echo "shot $s-review.png"
        echo "back"
        echo "until screen GameOver 5"
        echo "click Canvas/AllParent/GameOver/MainMenuBtn"
        echo "until screen MainMenu 5"
        echo "call goToLoadGame"
        echo "until screen LoadGame 5"
        echo "wait 1"
        echo "shot $s-load.png"
    } > "$work/end.txt"
    run "$size" "$work/end$size/prefs.json" "$work/end.txt"
done
echo "screenshots: written to $out"
