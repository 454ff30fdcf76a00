// Text contrast measured in a captured frame: for every visible text line of the screens,
// the luminance of its glyphs against what lies behind them, as WCAG defines the ratio
// ((lighter + 0.05) / (darker + 0.05), relative luminance of sRGB).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "platform/window/screenshot.h"

namespace chessroom::platform::window::testing {

inline double channelLinear(double c8) {
    const double c = c8 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double relativeLuminance(double r, double g, double b) {
    return 0.2126 * channelLinear(r) + 0.7152 * channelLinear(g) + 0.0722 * channelLinear(b);
}

inline double contrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct TextContrast {
    std::string path, text;
    double ratio = 0;
};

// The background is the median luminance of the text's rectangle (glyphs cover a small part
// of it); the glyphs are the far end of the luminance spread on the side where the text's own
// colour lies (the 99th percentile above the background or the 1st below), so edge smoothing
// does not count.
inline double measuredContrast(const RgbImage& image, const Rect& box, double textLuminance) {
    std::vector<double> lum;
    const int x0 = std::max(0, static_cast<int>(box.x));
    const int y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(image.width, static_cast<int>(box.x + box.width));
    const int y1 = std::min(image.height, static_cast<int>(box.y + box.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p =
                &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
            lum.push_back(relativeLuminance(p[0], p[1], p[2]));
        }
    }
    if (lum.size() < 16) return 0;
    std::sort(lum.begin(), lum.end());
    const double background = lum[lum.size() / 2];
    const bool lighter = textLuminance > background;
    const double glyphs = lighter ? lum[lum.size() * 99 / 100] : lum[lum.size() / 100];
    return contrastRatio(background, glyphs);
}

inline bool visibleText(const Node& n) {
    if (!n.activeInHierarchy()) return false;
    const auto* t = n.get<Text>();
    if (!t || t->text().empty() || t->color.a < 0.05f || !t->enabled()) return false;
    for (const Node* p = &n; p; p = p->parent())
        if (const auto* g = p->get<GroupAlpha>(); g && g->alpha < 0.05f) return false;
    return true;
}

inline bool isPanel(const Node& n) {
    const auto* image = n.get<Image>();
    return image && image->sprite && image->color.a > 0.5f &&
           (image->sprite->name == "UI/rounded" || image->sprite->name == "UI/roundedSmall");
}

// The part of a text's rectangle (pixels, bottom-left origin) its laid-out lines take, by
// its alignment, so that a short text in a wide box ("- -") is measured on its glyphs and
// not on the empty rest of the box.
inline Rect inkBox(const Text& text, Rect r) {
    const Node* n = text.node();
    const Vec2 unit = n ? canvasUnitOf(*n) : Vec2{1, 1};
    const float w = std::min(r.width, text.preferredWidth() * unit.x);
    const float h = std::min(r.height, text.preferredHeight() * unit.y);
    if (!(w > 4 && h > 4)) return r;
    const int a = static_cast<int>(text.align);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float x = r.x + (r.width - w) * 0.5f * static_cast<float>(column);
    const float y = r.y + r.height - h - (r.height - h) * 0.5f * static_cast<float>(row);
    return {x, y, w, h};
}

// Every visible text of the canvas with its measured ratio (top-left pixel rectangles); a
// text hidden behind a panel drawn after it (a banner sliding over a card) is not measured.
inline std::vector<TextContrast> textContrasts(const Scene& scene, const RgbImage& image) {
    struct Drawn {
        const Node* node;
        Rect rect;
    };
    std::vector<Drawn> texts, panels;
    // Depth first in drawing order: later entries are drawn over earlier ones.
    std::vector<const Node*> order;
    std::vector<const Node*> stack;
    for (const Node* root : scene.rootNodes())
        if (root->get<Canvas>()) order.push_back(root);
    std::vector<const Node*> pending(order.rbegin(), order.rend());
    order.clear();
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        if (!n->activeSelf()) continue;
        order.push_back(n);
        const std::vector<Node*> children = n->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    std::vector<TextContrast> out;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Node* n = order[i];
        if (!visibleText(*n)) continue;
        const auto* rect = n->get<RectTransform>();
        if (!rect) continue;
        Rect r = rect->screenRect();
        if (r.width < 4 || r.height < 4) continue;
        bool hidden = false;
        const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        for (std::size_t j = i + 1; j < order.size() && !hidden; ++j) {
            const Node* p = order[j];
            if (!isPanel(*p) || !p->activeInHierarchy() || n->isDescendantOf(p)) continue;
            if (const auto* pr = p->get<RectTransform>())
                hidden = pr->screenRect().contains(centre);
        }
        if (hidden) continue;
        r = inkBox(*n->get<Text>(), r);
        r.y = static_cast<float>(image.height) - (r.y + r.height);
        if (r.x < 0 || r.y < 0 || r.x + r.width > image.width || r.y + r.height > image.height)
            continue;
        const Color c = n->get<Text>()->color;
        out.push_back(
            {n->path(), n->get<Text>()->text(),
             measuredContrast(image, r, relativeLuminance(c.r * 255, c.g * 255, c.b * 255))});
    }
    return out;
}

}  // namespace chessroom::platform::window::testing
