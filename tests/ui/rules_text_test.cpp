// The Rules screen's texts cover the rules a player needs, one topic per tab.
#include "ui/rules_text.h"

#include <gtest/gtest.h>

#include <string>

namespace chessroom::ui {
namespace {

TEST(RulesText, TheTabsCoverEveryRuleThePlayerMeets) {
    std::string all;
    for (const RulesTab& tab : rulesTabs()) {
        EXPECT_FALSE(std::string(tab.title).empty());
        EXPECT_GT(std::string(tab.body).size(), 200u) << tab.title;
        all += tab.body;
    }
    for (const char* topic :
         {"King:", "Queen:", "Rook:", "Bishop:", "Knight:", "Pawn:", "Castling", "En passant",
          "Promotion", "check", "Checkmate", "Stalemate", "threefold repetition"})
        EXPECT_NE(all.find(topic), std::string::npos) << topic;
}

}  // namespace
}  // namespace chessroom::ui
