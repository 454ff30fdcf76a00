/*
 * Measures a scene as it stands and turns the result into lines of text. Some walks go down the
 * trees of the canvas roots, multiplying group alpha on the way and leaving out inactive or faded
 * branches; others project board squares and piece colliders through a camera. They fill lists of
 * boxes or overflows, which overflowReport and layoutReport format, while touchReport gathers and
 * formats by itself. No state is kept between calls, so a report holds for the moment it was made.
 */
#include "app/layout_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/camera.h"
#include "platform/controls.h"
#include "platform/node.h"
#include "platform/picking.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/text_fit.h"

namespace chessroom::app {
namespace {

using platform::Node;
using platform::Vec2;
using platform::Vec3;

// Below this group alpha a widget counts as faded out.
constexpr float kVisibleAlpha = 0.02f;

// Cards are known by their sprite name alone, compared exactly, so a panel drawn with another
// sprite is no card to the walks below.
bool isRoundedPanel(const Node& n) {
    const auto* image = n.get<platform::Image>();
    if (!image || !image->sprite) return false;
    const std::string& sprite = image->sprite->name;
    return sprite == "UI/rounded" || sprite == "UI/roundedSmall";
}

bool isStandaloneText(const Node& n) {
    const auto* text = n.get<platform::Text>();
    return text && !text->text().empty();
}

// The screen rectangle of a UI node turned to the top-left origin; empty when it has none or
// lies wholly off the screen.
bool boxOf(const Node& n, Vec2 screen, LayoutBox& out) {
    const auto* rect = n.get<platform::RectTransform>();
    if (!rect) return false;
    const platform::Rect r = rect->screenRect();
    // Negated so that a NaN size is refused too; half a pixel or less counts as no rectangle.
    // `out` stays untouched whenever the answer is false.
    if (!(r.width > 0.5f && r.height > 0.5f)) return false;
    if (r.x >= screen.x || r.y >= screen.y || r.x + r.width <= 0 || r.y + r.height <= 0)
        return false;
    out.name = n.path();
    out.x = r.x;
    // The top edge becomes y: on a screen 720 high, a box at 100 with height 50 ends at 150 and is
    // reported at 570.
    out.y = screen.y - (r.y + r.height);
    out.width = r.width;
    out.height = r.height;
    return true;
}

// Walks a canvas tree; `inCard` is set below a card, whose texts are part of the card.
void collect(const Node& n, float alpha, bool inCard, Vec2 screen, std::vector<LayoutBox>& out) {
    if (!n.activeSelf()) return;
    // Alpha multiplies down the tree: two nested groups at 0.1 give 0.01, below 0.02, so the
    // branch is dropped although neither group is faded by itself.
    if (const auto* group = n.get<platform::GroupAlpha>()) alpha *= group->alpha;
    if (alpha < kVisibleAlpha) return;
    LayoutBox box;
    // A control is one target: what it draws inside is its own.
    if (n.get<platform::Control>()) {
        if (boxOf(n, screen, box)) out.push_back(box);
        return;
    }
    if (isRoundedPanel(n)) {
        if (boxOf(n, screen, box)) out.push_back(box);
        // Set even when the card's own box was refused, so the texts of an off-screen card are not
        // listed as stand-alone. Cards and controls inside it still are.
        inCard = true;
    } else if (!inCard && isStandaloneText(n) && boxOf(n, screen, box)) {
        out.push_back(box);
        return;
    }
    for (const Node* child : n.children()) collect(*child, alpha, inCard, screen, out);
}

// The pixel rectangle of a node (bottom-left origin) when it has one with an area.
bool pixelRect(const Node& n, platform::Rect& out) {
    const auto* rect = n.get<platform::RectTransform>();
    if (!rect) return false;
    out = rect->screenRect();
    // Unlike boxOf this does not ask whether the rectangle is on the screen, and `out` may be
    // filled although the answer is false, so callers go by the answer.
    return out.width > 0.5f && out.height > 0.5f;
}

// The slack is granted on each side: with 1.5, an inner box from -1 to 101 is held by an outer one
// from 0 to 100.
bool holds(const platform::Rect& outer, const platform::Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// Pixels of slack for rounding: a text may end a pixel past its box.
constexpr float kSlackPixels = 1.5f;

// Walks a canvas tree for texts; `holder` is the nearest control or card above.
void collectOverflows(const Node& n, float alpha, const Node* holder,
                      std::vector<TextOverflow>& out) {
    if (!n.activeSelf()) return;
    if (const auto* group = n.get<platform::GroupAlpha>()) alpha *= group->alpha;
    if (alpha < kVisibleAlpha) return;
    platform::Rect r;
    const bool hasRect = pixelRect(n, r);
    const auto* text = n.get<platform::Text>();
    if (hasRect && text && !text->text().empty() && text->enabled() && text->color.a > 0.05f) {
        const float unit = platform::canvasUnitOf(n).x;
        // The canvas unit brings the text's preferred size to the pixels of the rectangle. Wrapped
        // text is capped at the rectangle's width, since longer lines break, so only its longest
        // word can make it too wide.
        const float needWidth = (text->wordWrap ? std::min(text->preferredWidth() * unit, r.width)
                                                : text->preferredWidth() * unit);
        const float needHeight = text->preferredHeight() * unit;
        // A wrapped line wider than the box is a word that does not fit.
        const float widest = text->wordWrap ? ui::longestWordWidth(*text) * unit : needWidth;
        const bool tooWide = std::max(needWidth, widest) > r.width + kSlackPixels;
        // With font size 20, unit 1 and a rectangle 24 high the limit is 24 + 5 + 1.5 = 30.5
        // pixels; a taller text is reported.
        const bool tooTall = needHeight > r.height + 0.25f * text->fontSize * unit + kSlackPixels;
        platform::Rect h;
        const bool leavesHolder = holder && pixelRect(*holder, h) && !holds(h, r, kSlackPixels);
        if (tooWide || tooTall || leavesHolder) {
            TextOverflow o;
            o.path = n.path();
            o.needWidth = std::max(needWidth, widest);
            o.needHeight = needHeight;
            o.width = r.width;
            o.height = r.height;
            // Named only when the text fits its own rectangle. Leaving the holder is then the one
            // reason left, so `holder` cannot be null here.
            if (!tooWide && !tooTall) o.holder = holder->path();
            out.push_back(o);
        }
    }
    // Changed after the node's own text was checked: that text is measured against the holder
    // above, the children against this node.
    if (n.get<platform::Control>() || isRoundedPanel(n)) holder = &n;
    for (const Node* child : n.children()) collectOverflows(*child, alpha, holder, out);
}

}  // namespace

std::vector<TextOverflow> textOverflows(const platform::Scene& scene) {
    std::vector<TextOverflow> out;
    for (const Node* root : scene.rootNodes())
        if (root->get<platform::Canvas>()) collectOverflows(*root, 1, nullptr, out);
    return out;
}

std::string overflowReport(const std::vector<TextOverflow>& overflows) {
    std::ostringstream out;
    bool first = true;
    for (const TextOverflow& o : overflows) {
        if (!first) out << '\n';
        first = false;
        // Needs round up and rectangles to the nearest pixel: a need of 100.2 prints as 101, a
        // width of 100.2 as 100.
        out << "overflow " << o.path << ' ' << std::lround(std::ceil(o.needWidth)) << ' '
            << std::lround(std::ceil(o.needHeight)) << ' ' << std::lround(o.width) << ' '
            << std::lround(o.height);
        if (!o.holder.empty()) out << ' ' << o.holder;
    }
    return out.str();
}

std::vector<LayoutBox> squareBoxes(const platform::Scene& scene, const platform::Camera& camera,
                                   Vec2 screen) {
    // Ends up with 64 boxes whatever the scene holds, so rank r and file f, both from 0, are at
    // index r * 8 + f: e2 is 12. A missing place node still gives a named box, with a zero
    // rectangle.
    std::vector<LayoutBox> boxes;
    const Node* places = scene.find("BoardPlaces");
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            LayoutBox box;
            box.name = {static_cast<char>('a' + file), static_cast<char>('1' + rank)};
            const Node* place = places ? places->find("Place_" + box.name) : nullptr;
            if (!place) {
                boxes.push_back(box);
                continue;
            }
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            bool inFront = true;
            // The corners of a unit square around the place's origin, in its own space. The
            // extremes of all four are needed because a tilted view does not show the square as an
            // upright rectangle.
            for (const Vec3 corner : {Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f},
                                      Vec3{-0.5f, 0, 0.5f}, Vec3{0.5f, 0, 0.5f}}) {
                const Vec3 p = camera.worldToScreenPoint(place->transformPoint(corner), screen);
                inFront = inFront && p.z > 0;
                // Screen positions count from the bottom; the report counts from the top.
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, screen.y - p.y);
                y1 = std::max(y1, screen.y - p.y);
            }
            if (inFront) {
                box.x = x0;
                box.y = y0;
                box.width = x1 - x0;
                box.height = y1 - y0;
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

namespace {

// A node named Piece_... ends the search of its branch whether or not it yields a box; without an
// active Body it is left out.
void collectPieces(const Node& n, const platform::Camera& camera, Vec2 screen,
                   std::vector<LayoutBox>& out) {
    if (!n.activeSelf()) return;
    if (n.name().rfind("Piece_", 0) == 0) {
        const Node* body = n.find("Body");
        if (!body || !body->activeInHierarchy()) return;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool inFront = true;
        for (const platform::BoxCollider* box :
             body->getAllInChildren<platform::BoxCollider>(true)) {
            const Node* at = box->node();
            for (float dx : {-0.5f, 0.5f})
                for (float dy : {-0.5f, 0.5f})
                    for (float dz : {-0.5f, 0.5f}) {
                        // Each corner is the centre plus or minus half the size: centre y 1 with
                        // size 2 gives 0 and 2, before the node's transform.
                        const Vec3 local = box->center + Vec3{dx * box->size.x, dy * box->size.y,
                                                              dz * box->size.z};
                        const Vec3 p = camera.worldToScreenPoint(at->transformPoint(local), screen);
                        inFront = inFront && p.z > 0;
                        x0 = std::min(x0, p.x);
                        x1 = std::max(x1, p.x);
                        y0 = std::min(y0, screen.y - p.y);
                        y1 = std::max(y1, screen.y - p.y);
                    }
        }
        // Without colliders x0 stays 1e9 and x1 -1e9, so the test fails and nothing is listed. A
        // corner behind the camera also drops the piece, where squareBoxes keeps an empty box.
        if (inFront && x1 > x0) out.push_back({n.name(), x0, y0, x1 - x0, y1 - y0});
        return;
    }
    for (const Node* child : n.children()) collectPieces(*child, camera, screen, out);
}

}  // namespace

std::vector<LayoutBox> pieceBoxes(const platform::Scene& scene, const platform::Camera& camera,
                                  Vec2 screen) {
    std::vector<LayoutBox> boxes;
    for (const Node* root : scene.rootNodes()) collectPieces(*root, camera, screen, boxes);
    return boxes;
}

std::vector<LayoutBox> controlBoxes(const platform::Scene& scene, Vec2 screen) {
    std::vector<LayoutBox> boxes;
    for (const Node* root : scene.rootNodes())
        if (root->get<platform::Canvas>()) collect(*root, 1, false, screen, boxes);
    return boxes;
}

namespace {

// Unlike collect, this goes on into controls and cards, so a control's label is listed too, and it
// does not ask whether the text is on the screen.
void collectTexts(const Node& n, float alpha, std::vector<std::pair<std::string, float>>& out) {
    if (!n.activeSelf()) return;
    if (const auto* group = n.get<platform::GroupAlpha>()) alpha *= group->alpha;
    if (alpha < kVisibleAlpha) return;
    platform::Rect r;
    const auto* text = n.get<platform::Text>();
    if (text && !text->text().empty() && text->enabled() && text->color.a > 0.05f &&
        pixelRect(n, r))
        out.emplace_back(n.path(), text->fontSize * platform::canvasUnitOf(n).y);
    for (const Node* child : n.children()) collectTexts(*child, alpha, out);
}

}  // namespace

std::string touchReport(const platform::Scene& scene, Vec2 screen, float pixelsPerReported) {
    // A ratio of zero or less counts as 1, which also avoids dividing by zero.
    const float k = pixelsPerReported > 0 ? 1 / pixelsPerReported : 1;
    std::vector<LayoutBox> targets;
    std::vector<std::pair<std::string, float>> texts;
    for (const Node* root : scene.rootNodes()) {
        if (!root->get<platform::Canvas>()) continue;
        std::vector<LayoutBox> boxes;
        collect(*root, 1, false, screen, boxes);
        // collect lists cards and loose texts as well, so each path is looked up again and kept
        // only when its node has a Control.
        for (const LayoutBox& b : boxes)
            if (const Node* n = scene.find(b.name); n && n->get<platform::Control>())
                targets.push_back(b);
        collectTexts(*root, 1, texts);
    }
    std::ostringstream out;
    bool first = true;
    for (const LayoutBox& b : targets) {
        if (!first) out << '\n';
        first = false;
        // Edges round outwards and the size is their difference: x 10.5 and width 20 at ratio 2
        // run from 5.25 to 15.25, printed as 5 and 11.
        const long x0 = std::lround(std::floor(b.x * k)), y0 = std::lround(std::floor(b.y * k));
        const long x1 = std::lround(std::ceil((b.x + b.width) * k));
        const long y1 = std::lround(std::ceil((b.y + b.height) * k));
        out << "target " << b.name << ' ' << x0 << ' ' << y0 << ' ' << (x1 - x0) << ' '
            << (y1 - y0);
    }
    for (const auto& [path, size] : texts) {
        if (!first) out << '\n';
        first = false;
        char value[32];
        std::snprintf(value, sizeof value, "%.1f", static_cast<double>(size * k));
        out << "text " << path << ' ' << value;
    }
    return out.str();
}

// An empty list adds no line, and line breaks go between entries, so the text does not end in one.
// A square with an empty rectangle prints as "a1 0 0 0 0".
std::string layoutReport(const std::vector<LayoutBox>& squares,
                         const std::vector<LayoutBox>& controls,
                         const std::vector<LayoutBox>& pieces, float pixelsPerReported) {
    std::ostringstream out;
    const float k = pixelsPerReported > 0 ? 1 / pixelsPerReported : 1;
    auto write = [&out, k](const LayoutBox& b) {
        const long x0 = std::lround(std::floor(b.x * k)), y0 = std::lround(std::floor(b.y * k));
        const long x1 = std::lround(std::ceil((b.x + b.width) * k));
        const long y1 = std::lround(std::ceil((b.y + b.height) * k));
        out << b.name << ' ' << x0 << ' ' << y0 << ' ' << (x1 - x0) << ' ' << (y1 - y0);
    };
    bool first = true;
    for (const LayoutBox& b : squares) {
        if (!first) out << '\n';
        first = false;
        write(b);
    }
    for (const LayoutBox& b : controls) {
        if (!first) out << '\n';
        first = false;
        out << "control ";
        write(b);
    }
    for (const LayoutBox& b : pieces) {
        if (!first) out << '\n';
        first = false;
        out << "piece ";
        write(b);
    }
    return out.str();
}

}  // namespace chessroom::app
