// The movement queue and the animation of one of its steps.
//
// The rules object queues the piece movements of an executed move in `movesToDo`: four
// characters from-square + to-square per movement, and after the last movement of a promotion
// or a castling "[" + letter + "]" ("e2e4", "e7e8[Q]", "e1g1h1f1[0]"). frontMovement() and
// dropFrontMovement() are the one place that reads and takes apart that text.
//
// MoveAnimator owns the state of the running step: which piece slides from where to where,
// whether it hops, and the captured piece that flies to its place beside the board. The
// controller sets a step up from the scene and the rules object, then advances it once per
// frame until it lands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math_types.h"
#include "platform/node.h"

namespace chessroom::game {

// One movement of the queue.
struct QueuedMovement {
    std::string from, to;
    // The letter after the movement: a piece letter "Q", "R", "B" or "N" for a promotion, "0"
    // for the rook's movement of a castling, " " for none.
    char suffix = ' ';
    // Nothing of the same move follows it in the queue.
    bool lastOfMove = true;

    bool promotes() const { return isPromotionLetter(suffix); }
    bool castlingRook() const { return suffix == '0'; }
    static bool isPromotionLetter(char c) { return c == 'Q' || c == 'R' || c == 'B' || c == 'N'; }
};

// The first movement of the queue, or nothing when the queue holds no whole movement.
std::optional<QueuedMovement> frontMovement(std::string_view queue);
// Takes the first movement (and its suffix) off the queue.
void dropFrontMovement(std::string& queue);

class MoveAnimator {
  public:
    // A piece in flight: the object, its "innerMesh" (the part that hops), start and end.
    struct Flight {
        platform::NodeHandle piece, innerMesh;
        platform::Vec3 from, to;
    };

    // Starts a step at game time `now`: the moving piece of colour `colour` ("w" or "b"),
    // hopping for knights and the castling rook, and, when the step captures, the captured
    // piece flying out. At `pace` 1 the step takes the game's own time; a faster pace eases
    // it over that share of the normal glide (game/animation_speed.h); at 0 it lands at its
    // first advance.
    void start(const QueuedMovement& movement, const std::string& colour, const Flight& moving,
               bool hops, const std::optional<Flight>& captured, float now, float pace = 1);
    // Advances the running step to game time `now`; true once it has landed (progress 1).
    bool advance(float now);

    // The running (or last) step.
    const QueuedMovement& movement() const { return movement_; }
    const std::string& movingColour() const { return colour_; }
    platform::Node* movingPiece() const { return moving_.piece.get(); }
    platform::Node* capturedPiece() const { return captured_.piece.get(); }
    float moveAnimValue() const { return moveAnimValue_; }
    // The captured piece of the step has arrived (or there was none).
    void forgetCapturedPiece() { captured_ = {}; }

  private:
    QueuedMovement movement_;
    std::string colour_;
    Flight moving_, captured_;
    bool hops_ = false;
    float moveAnimValue_ = 0;
    float animStartTime_ = 0;
    float pace_ = 1;
};

}  // namespace chessroom::game
