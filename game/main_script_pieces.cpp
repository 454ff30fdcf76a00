// Piece objects: templates, names and places of the pieces on and beside the board, and the
// switch between 3D models and flat top-view sprites.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/scene.h"
#include "ui/hud_components.h"

namespace chessroom::game {

// Turns position data into scene nodes and sets how they are shown. A colour and a letter become
// an index into the selected set of piece templates, and a copy of that template is placed on a
// square or beside the board. Board pieces are named after their square, and the review code finds
// them again by that name. positionToBoard only adds copies, so old pieces must be cleared first.
// The view switch and the sprite rotation act on nodes that already exist, so they have to run
// after the copies are made.
int mainScript::pieceTypeForArray(const std::string& figure1, const std::string& color1) {
    static constexpr const char* kLetters = "RNBQKp";
    if (figure1.size() != 1 || (color1 != "w" && color1 != "b")) return 0;
    // The index is the letter's place in kLetters, plus 6 for black: "N" gives 1 for white and 7
    // for black.
    for (int i = 0; i < 6; ++i)
        if (kLetters[i] == figure1[0]) return color1 == "w" ? i : i + 6;
    return 0;
}

std::string mainScript::pieceLongType(const std::string& figure1) {
    if (figure1 == "p") return "pawn";
    if (figure1 == "N") return "knight";
    if (figure1 == "B") return "bishop";
    if (figure1 == "R") return "rook";
    if (figure1 == "Q") return "queen";
    if (figure1 == "K") return "king";
    return "";
}

platform::Vec3 mainScript::getPiecePosition(const std::string& pieceAtVal) const {
    const int border =
        selectedBoardBorder >= 0 && selectedBoardBorder < 4 ? selectedBoardBorder : 3;
    platform::Vec3 p{0, piecesYPosArray[border], 0};
    // Only x and z come from the square; the height depends on the board border. Without a
    // matching place node, x and z stay 0.
    if (platform::Node* places = refs_->board.boardPlaces.get()) {
        if (platform::Node* place = places->find("Place_" + pieceAtVal)) {
            const platform::Vec3 at = place->position();
            p.x = at.x;
            p.z = at.z;
        }
    }
    return p;
}

// With scaleAnim set, the new piece picks its flat or 3D parts from the camera mode here. Without
// it, the copy keeps the template's states, so callers follow up with activate_2d_3d.
void mainScript::createPiece(int piecetype, const std::string& pieceAtVal, bool scaleAnim) {
    const int set = selectedPieceType >= 0 && selectedPieceType < 3 ? selectedPieceType : 0;
    platform::Node* templ =
        refs_->board.piecePrefabs[set][piecetype < 0 || piecetype > 11 ? 0 : piecetype].get();
    platform::Node* parent = refs_->board.piecesParent.get();
    if (!templ || !parent || !scene()) return;
    platform::Node* piece =
        scene()->copy(*templ, getPiecePosition(pieceAtVal), platform::Quat::identity(), parent);
    piece->setActive(true);
    piece->setName("Piece_" + pieceAtVal);
    if (scaleAnim) {
        const bool top = cameraMode() == TOP;
        if (platform::Node* inner = piece->find("innerMesh")) {
            inner->add<ui::animScaleComing>(false);
            inner->setActive(!top);
        }
        if (platform::Node* shadow = piece->find("piecesShadow")) shadow->setActive(!top);
        if (platform::Node* sprite = piece->find("2dPiece")) sprite->setActive(top);
    }
}

void mainScript::createOutPiece(int typeVal, platform::Vec3 posVal, const std::string& nameVal) {
    const int set = selectedPieceType >= 0 && selectedPieceType < 3 ? selectedPieceType : 0;
    platform::Node* templ =
        refs_->board.piecePrefabs[set][typeVal < 0 || typeVal > 11 ? 0 : typeVal].get();
    platform::Node* parent = refs_->board.piecesOutParent.get();
    if (!templ || !parent || !scene()) return;
    platform::Node* piece = scene()->copy(*templ, posVal, platform::Quat::identity(), parent);
    piece->setActive(true);
    piece->setName(nameVal);
}

void mainScript::positionToBoard(bool should2d3d) {
    const std::string& list = cgManager->curPositionList;
    // Each entry takes five characters: colour, letter, two for the square, and a separator.
    // Testing i + 4 lets the last entry end without one: a list of 9 characters yields entries at
    // 0 and 5.
    for (std::size_t i = 0; i + 4 <= list.size(); i += 5) {
        const std::string colour = list.substr(i, 1);
        const std::string letter = list.substr(i + 1, 1);
        createPiece(pieceTypeForArray(letter, colour), list.substr(i + 2, 2), false);
    }
    // Flat pieces need both the caller's consent and the top camera; passing false forces 3D, as
    // closeReview does for the menu board.
    activate_2d_3d(should2d3d && cameraMode() == TOP ? "2d" : "3d");
}

void mainScript::positionToOutBoard() {
    // Counts come from the store; never read past the 16 places and letters.
    const int white = std::min(std::max(capturedCountArray[0], 0), 16);
    const int black = std::min(std::max(capturedCountArray[1], 0), 16);
    // Both the clamped count and the list's length limit the loop: a count of 5 with 3 letters
    // places w0 to w2.
    for (int i = 0; i < white && i < static_cast<int>(capturedPiecesWhiteArray.size()); ++i)
        createOutPiece(pieceTypeForArray(capturedPiecesWhiteArray[i], "w"),
                       refs_->moveOutPlacesWhiteArray[i], "w" + std::to_string(i));
    for (int i = 0; i < black && i < static_cast<int>(capturedPiecesBlackArray.size()); ++i)
        createOutPiece(pieceTypeForArray(capturedPiecesBlackArray[i], "b"),
                       refs_->moveOutPlacesBlackArray[i], "b" + std::to_string(i));
}

// The angle is set outright, not added, so repeated calls do not build up. Pieces created later
// need another call.
void mainScript::rotate2dPiecesForTurnSwitch(int rotVal) {
    // Two people with the board kept still: the flat pieces stay upright for White's side.
    if (modeType == TWO_PLAYER && !turnBoardEnabled) rotVal = 0;
    for (platform::Node* parent :
         {refs_->board.piecesParent.get(), refs_->board.piecesOutParent.get()}) {
        if (!parent) continue;
        for (platform::Node* piece : parent->children())
            if (platform::Node* sprite = piece->find("2dPiece"))
                sprite->setEulerAngles({0, static_cast<float>(rotVal), 0});
    }
}

void mainScript::activate_2d_3d(const std::string& val) {
    // Any other value leaves the current view as it is.
    if (val != "2d" && val != "3d") return;
    const bool flat = val == "2d";
    for (platform::Node* parent :
         {refs_->board.piecesParent.get(), refs_->board.piecesOutParent.get()}) {
        if (!parent) continue;
        for (platform::Node* piece : parent->children()) {
            if (platform::Node* n = piece->find("innerMesh")) n->setActive(!flat);
            if (platform::Node* n = piece->find("piecesShadow")) n->setActive(!flat);
            if (platform::Node* n = piece->find("2dPiece")) n->setActive(flat);
        }
    }
}

}  // namespace chessroom::game
