// The movement queue text of the rules object, as the move animation reads and consumes it.
#include <gtest/gtest.h>

#include <string>

#include "game/move_animator.h"

namespace chessroom::game {
namespace {

// Checks frontMovement, which reads the first movement of a queue text and leaves the text alone,
// and dropFrontMovement, which cuts that movement off the string in place. Each row gives a text,
// the parts expected from its front and what the drop must leave.
struct QueueCase {
    const char* queue;
    const char* from;
    const char* to;
    char suffix;
    bool lastOfMove;
    const char* rest;  // the queue once the first movement has landed
};

class MovementQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(MovementQueue, FrontMovementAndWhatRemains) {
    const QueueCase& c = GetParam();
    const std::optional<QueuedMovement> m = frontMovement(c.queue);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->from, c.from);
    EXPECT_EQ(m->to, c.to);
    EXPECT_EQ(m->suffix, c.suffix);
    EXPECT_EQ(m->lastOfMove, c.lastOfMove);
    EXPECT_EQ(m->promotes(), QueuedMovement::isPromotionLetter(c.suffix));
    std::string queue = c.queue;
    dropFrontMovement(queue);
    EXPECT_EQ(queue, c.rest);
}

// Castling spans two rows: in "e1g1h1f1[0]" the king's e1g1 has no bracket of its own, so it gives
// a blank suffix and is not the last. The remaining "h1f1[0]" is the next row's input.
INSTANTIATE_TEST_SUITE_P(Moves, MovementQueue,
                         ::testing::Values(QueueCase{"e2e4", "e2", "e4", ' ', true, ""},
                                           QueueCase{"e7e8[Q]", "e7", "e8", 'Q', true, ""},
                                           QueueCase{"a2a1[N]", "a2", "a1", 'N', true, ""},
                                           QueueCase{"e1g1h1f1[0]", "e1", "g1", ' ', false,
                                                     "h1f1[0]"},
                                           QueueCase{"h1f1[0]", "h1", "f1", '0', true, ""}));

// A movement needs four characters, and a shorter leftover is cleared, not kept.
TEST(MovementQueue, NoWholeMovementGivesNothingAndDropsWhatIsLeft) {
    EXPECT_FALSE(frontMovement(""));
    EXPECT_FALSE(frontMovement("e2e"));
    std::string queue = "e2";
    dropFrontMovement(queue);
    EXPECT_EQ(queue, "");
}

}  // namespace
}  // namespace chessroom::game
