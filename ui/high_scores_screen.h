// The "HighScores" screen: a card with the top-ten list of the online scores, built for the
// high-score client (online/tg_high_scores_script.h), which finds these objects by path:
//
//   HighScoresParent/Panel                          the list area (its bottom rises to make
//                                                   room for the out-place row)
//   HighScoresParent/Panel/ScrollArea/Contents/Row0 the template row: Rank/Text, Medal, Name,
//                                                   Score (the client copies it to Row1..9)
//   HighScoresParent/Panel/ScrollArea/Contents/YouLabel   the "you" marker, placed for a row
//   HighScoresParent/Panel/ErrorText                the error line
//   HighScoresParent/Panel/LoadingRound             the busy ring
//   HighScoresParent/Panel/OutPlace/Row/...         the player's own row below the list
//
// The engine layer's renderer has no clipping, so the list area fades out rows that leave it
// (scrollRowsFade) instead of cutting them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"
#include "platform/node.h"

namespace chessroom::ui {

class CanvasBuilder;

// Builds the screen's widgets into the screen panel `p`.
void buildHighScoresScreen(CanvasBuilder& b, platform::Node* p);

// Keeps its Text on one line inside its rectangle: a text set from outside that would run
// out of the box is shown cut with an ellipsis (the full text is kept for the next fit).
class fittedText : public platform::ComponentOf<fittedText> {
  public:
    static constexpr const char* kTypeName = "fittedText";
    void update() override;

  private:
    std::string full_, shown_;
    float fittedWidth_ = -1;
};

// A ring of dots turning on the real clock while its object is active: the busy indicator.
class busyRing : public platform::ComponentOf<busyRing> {
  public:
    static constexpr const char* kTypeName = "busyRing";
    static constexpr int kDots = 10;
    float turnsPerSecond = 0.9f;
    void update() override;
};

// Fades each row of a scroll area by how much of it lies inside the area: a row wholly
// inside shows fully, one that sticks out fades with the part outside, one outside hides.
// Rows carry a GroupAlpha.
class scrollRowsFade : public platform::ComponentOf<scrollRowsFade> {
  public:
    static constexpr const char* kTypeName = "scrollRowsFade";
    platform::NodeHandle contents;
    void update() override;
};

// On a score row (and on the captions above the rows): where the row is narrower than
// `narrowWidth` units (a phone's column) its cells close up, the rank badge, the medal, the
// name, the "you" tag and the score each smaller, so that the name keeps room; on a wider row
// they are as built. Copied with the row it lays out each copy.
class scoreRowNarrow : public platform::ComponentOf<scoreRowNarrow> {
  public:
    static constexpr const char* kTypeName = "scoreRowNarrow";
    float narrowWidth = 560;
    void update() override;

  private:
    int applied_ = -1;  // 1 narrow, 0 as built
    bool kept_ = false;
    struct Cell {
        platform::Vec2 offsetMin, offsetMax;
        float fontSize;
    };
    std::vector<std::pair<std::string, Cell>> built_;
};

}  // namespace chessroom::ui
