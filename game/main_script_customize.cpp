// The board presentation choices of the "Customize" screen: table, border, squares, piece
// set, decorations and labels, applied to the scene and shown on the screen's rows.
#include <string>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/scene_canvas_options.h"
#include "ui/screen_names.h"

namespace chessroom::game {

namespace {

// `value` wrapped into 0..count-1 (a stored value out of range counts as the default).
int inRange(int value, int count, int fallback) {
    // An out-of-range value is replaced, not reduced by remainder: with a count of 4 and a
    // fallback of 1, both 4 and -1 give 1. The fallback itself is not checked, so it must be a
    // valid index.
    return value >= 0 && value < count ? value : fallback;
}

// Only y is replaced; x and z are read back first, so the node keeps its place on the board.
void setWorldHeight(platform::Node* n, float y) {
    if (!n) return;
    platform::Vec3 p = n->position();
    p.y = y;
    n->setPosition(p);
}

}  // namespace

// Brings the scene in line with the current fields. The piece set is not rebuilt here;
// changeBoardBorder only sets the height of pieces that already exist.
void mainScript::customizeInit() {
    if (platform::Node* n = refs_->board.tableExtras.get()) n->setActive(tableExtrasEnabled);
    if (platform::Node* n = refs_->board.boardNumbers.get()) n->setActive(boardNumberingEnabled);
    changeTable();
    changeBoardBorder();
    changeCheckers();
    showCustomizeChoices();
}

void mainScript::goToCustomize() {
    switchScreen(ui::screen::Customize);
    screens_->setTitleTarget(1);
    cameraSwitchMode(CUSTOMIZE);
    showCustomizeChoices();
}

void mainScript::onClickTableSelection() {
    // The remainder makes the clicks cycle: after index TOTAL_TABLES - 1 comes 0.
    selectedTable = (selectedTable + 1) % TOTAL_TABLES;
    // The table uses the CUSTOMIZE view and the board's own choices BOARD_CUSTOMIZE, so a click
    // here also switches back from the latter.
    cameraSwitchMode(CUSTOMIZE);
    changeTable();
    showCustomizeChoices();
}

void mainScript::onClickBoardBorderSelection() {
    selectedBoardBorder = (selectedBoardBorder + 1) % TOTAL_BOARDS_BORDERS;
    cameraSwitchMode(BOARD_CUSTOMIZE);
    changeBoardBorder();
    showCustomizeChoices();
}

void mainScript::onClickCheckersSelection() {
    selectedCheckers = (selectedCheckers + 1) % TOTAL_CHECKERS;
    cameraSwitchMode(BOARD_CUSTOMIZE);
    changeCheckers();
    showCustomizeChoices();
}

void mainScript::onClickChangePiecesTexture() {
    selectedPieceType = (selectedPieceType + 1) % TOTAL_PIECE_TYPES;
    cameraSwitchMode(BOARD_CUSTOMIZE);
    changePieceType();
    showCustomizeChoices();
}

void mainScript::onTableExtrasEnabledToggle(bool val) {
    // The field is set even when the node is absent; customizeInit applies it later.
    tableExtrasEnabled = val;
    if (platform::Node* n = refs_->board.tableExtras.get()) n->setActive(val);
}

void mainScript::onBoardNumberingToggle(bool val) {
    boardNumberingEnabled = val;
    if (platform::Node* n = refs_->board.boardNumbers.get()) {
        n->setActive(val);
        cameraSwitchMode(BOARD_CUSTOMIZE);
    }
}

// Every table node is visited, so the previous one is switched off as the chosen one comes on. The
// fallback stays local: selectedTable keeps its stored value.
void mainScript::changeTable() {
    const int t = inRange(selectedTable, TOTAL_TABLES, 1);
    for (int i = 0; i < TOTAL_TABLES; ++i)
        if (platform::Node* n = refs_->board.tables[i].get()) n->setActive(i == t);
}

void mainScript::changeBoardBorder() {
    // This index also reads piecesYPosArray and textColorBoardColor below, so both need an entry
    // for each border.
    const int b = inRange(selectedBoardBorder, TOTAL_BOARDS_BORDERS, 3);
    for (int i = 0; i < TOTAL_BOARDS_BORDERS; ++i)
        if (platform::Node* n = refs_->board.boardBorders[i].get()) n->setActive(i == b);
    const float h = piecesYPosArray[b];
    setWorldHeight(refs_->board.boardPlaces.get(), h);
    // The squares sit just below the square markers, so the markers and pieces stand on them.
    setWorldHeight(refs_->board.checkersParent.get(), h - 0.001f);
    if (platform::Node* labels = refs_->board.boardNumbers.get())
        if (auto* r = labels->get<platform::MeshRenderer>())
            if (platform::Material* m = r->material()) m->color = textColorBoardColor[b];
    // The border decides the height of the playing surface, so pieces already standing there must
    // follow it, one child at a time.
    if (platform::Node* pieces = refs_->board.piecesParent.get())
        for (platform::Node* piece : pieces->children()) setWorldHeight(piece, h);
}

void mainScript::changeCheckers() {
    const int c = inRange(selectedCheckers, TOTAL_CHECKERS, 1);
    // Texture names count from 1: index 0 gives "checkers1", and the fallback index 1 gives
    // "checkers2".
    checkersTexture = "CheckersTextures/checkers" + std::to_string(c + 1);
    if (platform::Node* n = refs_->board.checkers.get())
        if (auto* r = n->get<platform::MeshRenderer>())
            if (platform::Material* m = r->material())
                m->mainTexture = platform::makeTexture(checkersTexture);
}

// Both parents are emptied before the rebuild; clearing afterwards would also remove new pieces
// placed under them.
void mainScript::changePieceType() {
    destroyChildren(refs_->board.piecesParent.get());
    destroyChildren(refs_->board.piecesOutParent.get());
    positionToOutBoard();
    positionToBoard(false);
}

void mainScript::showCustomizeChoices() {
    // The index is shown counting from 1, so index 1 of 4 reads "2/4" after the name. A row
    // without a text widget is skipped.
    auto show = [this](ui::CustomizeChoice row, std::string_view choice, int index, int count) {
        if (platform::Text* t = refs_->canvas.customizeValues[static_cast<std::size_t>(row)].get())
            t->setText(std::string(choice) + "  " + std::to_string(index + 1) + "/" +
                       std::to_string(count));
    };
    // These fallbacks must match those in changeTable, changeBoardBorder and changeCheckers, or a
    // row would name something other than what the scene shows.
    const int t = inRange(selectedTable, TOTAL_TABLES, 1);
    const int b = inRange(selectedBoardBorder, TOTAL_BOARDS_BORDERS, 3);
    const int c = inRange(selectedCheckers, TOTAL_CHECKERS, 1);
    const int p = inRange(selectedPieceType, TOTAL_PIECE_TYPES, 0);
    show(ui::CustomizeChoice::Table, ui::kTableNames[t], t, TOTAL_TABLES);
    show(ui::CustomizeChoice::Border, ui::kBorderNames[b], b, TOTAL_BOARDS_BORDERS);
    show(ui::CustomizeChoice::Checkers, ui::kCheckersNames[c], c, TOTAL_CHECKERS);
    show(ui::CustomizeChoice::Pieces, ui::kPieceSetNames[p], p, TOTAL_PIECE_TYPES);
}

}  // namespace chessroom::game
