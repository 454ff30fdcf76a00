// The rules of chess as the "Rules" screen shows them: five tabs, each a title for its tab
// button and a body of short paragraphs.
#pragma once

#include <array>

namespace chessroom::ui {

struct RulesTab {
    const char* title;  // on the tab button
    const char* body;   // paragraphs separated by blank lines
};

inline constexpr int kRulesTabCount = 5;
const std::array<RulesTab, kRulesTabCount>& rulesTabs();

}  // namespace chessroom::ui
