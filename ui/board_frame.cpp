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

// The narrow portrait HUD: bands across the width, each control at least 48 units high and
// 8 apart, so that at one CSS pixel per unit a finger finds them.
namespace narrow {
constexpr float kEdge = 12;
constexpr float kGap = 8;
constexpr float kButton = 56;
constexpr float kPauseWidth = 56;
constexpr float kViewWidth = 96;
constexpr float kUndoWidth = 100;
constexpr float kMovesWidth = 116;
constexpr float kCardHeight = 64;
constexpr float kStatusHeight = 32;
constexpr float kBannerHeight = 56;
constexpr float kStripHeight = 40;
constexpr float kClockWidth = 80;
// Top band: the buttons with the opponent's card between them, the status line, the banner.
constexpr float kStatusTop = kEdge + kCardHeight + kGap / 2;
constexpr float kBannerTop = kStatusTop + kStatusHeight + kGap;
// Bottom band: UNDO, HINT and MOVES, the player's card above them, the move strip above it.
constexpr float kCardBottom = kEdge + kButton + kGap;
constexpr float kStripBottom = kCardBottom + kCardHeight + kGap;
}  // namespace narrow

// A band stretched across the parent's width at its top (`fromTop` > 0: its top edge that far
// below the parent's) or its bottom, `left` and `right` in from the sides.
Placement topBand(float left, float right, float fromTop, float height) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {(left - right) / 2, -fromTop}, {-(left + right), height}};
}
Placement bottomBand(float left, float right, float fromBottom, float height) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {(left - right) / 2, fromBottom}, {-(left + right), height}};
}

// One placement per item in the wide shapes: {landscape, portrait}.
struct ItemPlacements {
    Placement landscape, portrait;
};

Placement narrowPlacementOf(HudItem item) {
    namespace n = narrow;
    switch (item) {
        case HudItem::Pause:
            return kTopLeft.at({n::kEdge, -n::kEdge}, {n::kPauseWidth, n::kButton});
        case HudItem::View:
            return kTopRight.at({-n::kEdge, -n::kEdge}, {n::kViewWidth, n::kButton});
        case HudItem::Undo:
            return kBottomLeft.at({n::kEdge, n::kEdge}, {n::kUndoWidth, n::kButton});
        case HudItem::MoveListButton:
            return kBottomRight.at({-n::kEdge, n::kEdge}, {n::kMovesWidth, n::kButton});
        case HudItem::Hint:
            return bottomBand(n::kEdge + n::kUndoWidth + n::kGap,
                              n::kEdge + n::kMovesWidth + n::kGap, n::kEdge, n::kButton);
        case HudItem::PlayerCard1:
            return bottomBand(n::kEdge, n::kEdge, n::kCardBottom, n::kCardHeight);
        case HudItem::PlayerCard2:
            return topBand(n::kEdge + n::kPauseWidth + n::kGap, n::kEdge + n::kViewWidth + n::kGap,
                           n::kEdge, n::kCardHeight);
        case HudItem::Status:
            return topBand(n::kEdge, n::kEdge, n::kStatusTop, n::kStatusHeight);
        case HudItem::Banner:
            return topBand(n::kEdge, n::kEdge, n::kBannerTop, n::kBannerHeight);
        case HudItem::Count:
            break;
    }
    return {};
}

ItemPlacements wideShapesOf(HudItem item) {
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
    const platform::Vec2 span = p.anchorMax - p.anchorMin;
    const platform::Vec2 size{span.x * parent.x + p.size.x, span.y * parent.y + p.size.y};
    const platform::Vec2 pivotAt{parent.x * (p.anchorMin.x + span.x * p.pivot.x) + p.pos.x,
                                 parent.y * (p.anchorMin.y + span.y * p.pivot.y) + p.pos.y};
    return {pivotAt.x - p.pivot.x * size.x, pivotAt.y - p.pivot.y * size.y, size.x, size.y};
}

}  // namespace

HudShape hudShapeOf(platform::Vec2 canvas) {
    if (!(canvas.y > canvas.x)) return HudShape::Landscape;
    return canvas.x < kNarrowPortraitWidth ? HudShape::NarrowPortrait : HudShape::Portrait;
}

Placement hudPlacement(HudItem item, HudShape shape) {
    if (shape == HudShape::NarrowPortrait) return narrowPlacementOf(item);
    const ItemPlacements p = wideShapesOf(item);
    return shape == HudShape::Portrait ? p.portrait : p.landscape;
}

Placement moveListPlacement(HudShape shape) {
    if (shape == HudShape::NarrowPortrait)
        return bottomBand(narrow::kEdge, narrow::kEdge, narrow::kStripBottom, narrow::kStripHeight);
    // Portrait: right of the HINT button, above the bottom card.
    if (shape == HudShape::Portrait)
        return kBottom.at({68, kEdge + kCardPortrait.y + kGap}, {536, 44});
    // Between the player's card and the undo button.
    const float top = kEdge + kCornerButton + kGap + kCardLandscape.y + kGap;
    // A landscape canvas is always the reference height tall (its short side).
    const float height = canvasScaler::kReferenceShortSide - top - (kEdge + 64 + kGap);
    return kTopLeft.at({kEdge, -top}, {kCardLandscape.x, height});
}

Placement cardPartPlacement(CardPart part, HudShape shape, bool timed) {
    // Rows that stretch across the card: anchored at its top or bottom edge, `inset` from its
    // left edge and `right` from its right edge.
    const auto topRow = [](float inset, float fromTop, float right, float height) {
        return Placement{{0, 1}, {1, 1}, {0, 1}, {inset, -fromTop}, {-inset - right, height}};
    };
    const auto bottomRow = [](float inset, float fromBottom, float right, float height) {
        return Placement{{0, 0}, {1, 0}, {0, 0}, {inset, fromBottom}, {-inset - right, height}};
    };
    if (shape == HudShape::NarrowPortrait) {
        const float right = 8 + (timed ? narrow::kClockWidth + 6 : 0);
        switch (part) {
            case CardPart::Avatar:
                return kLeft.at({8, 0}, {48, 48});
            case CardPart::Name:
                return topRow(64, 3, right, 23);
            case CardPart::Turn:
                return topRow(64, 26, right, 17);
            case CardPart::Captured:
                return bottomRow(64, 2, right, 20);
            case CardPart::Clock:
                return kRight.at({-8, 0}, {narrow::kClockWidth, 44});
        }
    }
    if (shape == HudShape::Portrait) {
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

float touchScaleFor(platform::Vec2 screen, float contentScale) {
    const float base = canvasScaleFor(screen);
    if (!(screen.y > screen.x)) return base;
    return std::max(base, contentScale > 0 ? contentScale : 1.0f);
}

std::vector<platform::Rect> hudKeepOut(platform::Vec2 screen, float contentScale,
                                       bool withMoveList) {
    const float unit = touchScaleFor(screen, contentScale);
    const platform::Vec2 canvas{screen.x / unit, screen.y / unit};
    const HudShape shape = hudShapeOf(canvas);
    std::vector<platform::Rect> rects;
    auto keepOut = [&](const Placement& p) {
        const platform::Rect r = rectIn(p, canvas);
        rects.push_back({(r.x - kClearance) * unit, (r.y - kClearance) * unit,
                         (r.width + 2 * kClearance) * unit, (r.height + 2 * kClearance) * unit});
    };
    for (int i = 0; i < static_cast<int>(HudItem::Count); ++i)
        keepOut(hudPlacement(static_cast<HudItem>(i), shape));
    if (withMoveList) keepOut(moveListPlacement(shape));
    return rects;
}

float boardEdgeMargin(platform::Vec2 screen, float contentScale) {
    return kEdgeMargin * touchScaleFor(screen, contentScale);
}

}  // namespace chessroom::ui
