#include "ui/board_frame.h"

#include <algorithm>

namespace chessroom::ui {

namespace {

constexpr float kEdge = 24;
constexpr float kGap = 12;
// Landscape cards: narrow and three rows, beside the far side of the board.
constexpr platform::Vec2 kCardLandscape{176, 140};
// Portrait cards: one wide row, between the corner buttons or above the bottom edge.
constexpr platform::Vec2 kCardPortrait{400, 100};
// The clock at the right end of a portrait card.
constexpr float kPortraitClockWidth = 104;
constexpr float kCornerButton = 72;
constexpr float kViewButtonWidth = 110;
// The status line: one line on the wide portrait card, two on the narrow landscape one.
constexpr float kStatusHeightPortrait = 40;
constexpr float kStatusHeightLandscape = 56;
// The notification banner: a tall box in landscape's side column, a wide band in portrait.
// Landscape's text wants about four lines under the avatar.
constexpr float kBannerHeightLandscape = 220;
constexpr float kUndoHeight = 64;
constexpr float kBannerWidthPortrait = 620;
constexpr float kBannerHeightPortrait = 84;
// Free space around every control that the board's squares keep, and from the screen's edges.
constexpr float kClearance = 8;
constexpr float kEdgeMargin = 12;

// One placement per item and orientation: {landscape, portrait}.
struct ItemPlacements {
    Placement landscape, portrait;
};

ItemPlacements placementsOf(HudItem item) {
    const float cardBelowButton = -(kEdge + kCornerButton + kGap);
    switch (item) {
        case HudItem::Pause:
            return {kTopLeft.at({kEdge, -kEdge}, {kCornerButton, kCornerButton}),
                    kTopLeft.at({kEdge, -kEdge}, {kCornerButton, kCornerButton})};
        case HudItem::View:
            return {kTopRight.at({-kEdge, -kEdge}, {kViewButtonWidth, kCornerButton}),
                    kTopRight.at({-kEdge, -kEdge}, {kViewButtonWidth, kCornerButton})};
        case HudItem::Undo:
            return {kBottomLeft.at({kEdge, kEdge}, {kCardLandscape.x, kUndoHeight}),
                    kBottomLeft.at({kEdge, kEdge}, {124, kUndoHeight})};
        case HudItem::PlayerCard1:
            // The player's card on the player's side: left in landscape, at the bottom in
            // portrait (beside the undo button).
            return {kTopLeft.at({kEdge, cardBelowButton}, kCardLandscape),
                    kBottom.at({kGap, kEdge}, kCardPortrait)};
        case HudItem::PlayerCard2:
            return {kTopRight.at({-kEdge, cardBelowButton}, kCardLandscape),
                    kTop.at({0, -kEdge}, kCardPortrait)};
        case HudItem::Status:
            // The thinking line, under the opponent's card.
            return {kTopRight.at({-kEdge, cardBelowButton - kCardLandscape.y - kGap / 2},
                                 {kCardLandscape.x, kStatusHeightLandscape}),
                    kTop.at({0, -(kEdge + kCardPortrait.y + kGap / 2)},
                            {kCardPortrait.x, kStatusHeightPortrait})};
        case HudItem::MoveListButton:
            // Under the status line on the right; in portrait the bottom right corner.
            return {kTopRight.at({-kEdge, cardBelowButton - kCardLandscape.y - kGap / 2 -
                                              kStatusHeightLandscape - kGap},
                                 {kCardLandscape.x, 56}),
                    kBottomRight.at({-kEdge, kEdge}, {112, 64})};
        case HudItem::Hint:
            // Under the MOVES button on the right; in portrait above the undo button.
            return {kTopRight.at({-kEdge, cardBelowButton - kCardLandscape.y - kGap / 2 -
                                              kStatusHeightLandscape - kGap - 56 - kGap},
                                 {kCardLandscape.x, 56}),
                    kBottomLeft.at({kEdge, kEdge + 64 + kGap}, {124, 56})};
        case HudItem::Banner: {
            // Landscape: the foot of the right-hand column, from under the HINT button to the
            // bottom edge, at most kBannerHeightLandscape tall. Portrait: a band under the
            // status line, over the board's far edge.
            const float hintBottom = -cardBelowButton + kCardLandscape.y + kGap / 2 +
                                     kStatusHeightLandscape + kGap + 56 + kGap + 56;
            const float room = canvasScaler::kReferenceShortSide - hintBottom - kGap - kEdge;
            return {
                kBottomRight.at({-kEdge, kEdge},
                                {kCardLandscape.x, std::min(kBannerHeightLandscape, room)}),
                kTop.at({0, -(kEdge + kCardPortrait.y + kGap / 2 + kStatusHeightPortrait + kGap)},
                        {kBannerWidthPortrait, kBannerHeightPortrait})};
        }
        case HudItem::Count:
            break;
    }
    return {};
}

// The rectangle of a placement inside a parent of size `parent` (canvas units, bottom-left
// origin), as the engine layer's rectangles lay it out.
platform::Rect rectIn(const Placement& p, platform::Vec2 parent) {
    const platform::Vec2 anchor{parent.x * p.anchorMin.x, parent.y * p.anchorMin.y};
    const platform::Vec2 pivotAt = anchor + p.pos;
    return {pivotAt.x - p.pivot.x * p.size.x, pivotAt.y - p.pivot.y * p.size.y, p.size.x, p.size.y};
}

}  // namespace

Placement hudPlacement(HudItem item, bool portrait) {
    const ItemPlacements p = placementsOf(item);
    return portrait ? p.portrait : p.landscape;
}

Placement moveListPlacement(bool portrait) {
    // Portrait: right of the HINT button, above the bottom card.
    if (portrait) return kBottom.at({68, kEdge + kCardPortrait.y + kGap}, {536, 44});
    // Between the player's card and the undo button.
    const float top = kEdge + kCornerButton + kGap + kCardLandscape.y + kGap;
    // A landscape canvas is always the reference height tall (its short side).
    const float height = canvasScaler::kReferenceShortSide - top - (kEdge + 64 + kGap);
    return kTopLeft.at({kEdge, -top}, {kCardLandscape.x, height});
}

Placement cardPartPlacement(CardPart part, bool portrait, bool timed) {
    // Rows that stretch across the card: anchored at its top or bottom edge, `inset` from its
    // left edge and `right` from its right edge.
    const auto topRow = [](float inset, float fromTop, float right, float height) {
        return Placement{{0, 1}, {1, 1}, {0, 1}, {inset, -fromTop}, {-inset - right, height}};
    };
    const auto bottomRow = [](float inset, float fromBottom, float right, float height) {
        return Placement{{0, 0}, {1, 0}, {0, 0}, {inset, fromBottom}, {-inset - right, height}};
    };
    if (portrait) {
        const float right = 10 + (timed ? kPortraitClockWidth + 8 : 0);
        switch (part) {
            case CardPart::Avatar:
                return kLeft.at({10, 0}, {60, 60});
            case CardPart::Name:
                return topRow(82, 8, right, 30);
            case CardPart::Turn:
                return topRow(82, 38, right, 24);
            case CardPart::Captured:
                return bottomRow(82, 8, right, 28);
            case CardPart::Clock:
                return kRight.at({-12, 0}, {kPortraitClockWidth, 56});
        }
    }
    switch (part) {
        case CardPart::Avatar:
            return kTopLeft.at({10, -8}, {48, 48});
        case CardPart::Name:
            return topRow(12, 60, 12, 36);
        case CardPart::Turn:
            // Beside the avatar; in a timed game its upper part, over the clock.
            return timed ? topRow(66, 6, 10, 22) : topRow(66, 8, 10, 48);
        case CardPart::Clock:
            return topRow(66, 28, 10, 30);
        case CardPart::Captured:
            return bottomRow(12, 6, 12, 32);
    }
    return {};
}

float canvasScaleFor(platform::Vec2 screen) {
    const float shortSide = std::min(screen.x, screen.y);
    return shortSide > 0 ? shortSide / canvasScaler::kReferenceShortSide : 1;
}

std::vector<platform::Rect> hudKeepOut(platform::Vec2 screen, bool withMoveList) {
    const bool portrait = screen.y > screen.x;
    const float unit = canvasScaleFor(screen);
    const platform::Vec2 canvas{screen.x / unit, screen.y / unit};
    std::vector<platform::Rect> rects;
    auto keepOut = [&](const Placement& p) {
        const platform::Rect r = rectIn(p, canvas);
        rects.push_back({(r.x - kClearance) * unit, (r.y - kClearance) * unit,
                         (r.width + 2 * kClearance) * unit, (r.height + 2 * kClearance) * unit});
    };
    for (int i = 0; i < static_cast<int>(HudItem::Count); ++i)
        keepOut(hudPlacement(static_cast<HudItem>(i), portrait));
    if (withMoveList) keepOut(moveListPlacement(portrait));
    return rects;
}

float boardEdgeMargin(platform::Vec2 screen) {
    return kEdgeMargin * canvasScaleFor(screen);
}

}  // namespace chessroom::ui
