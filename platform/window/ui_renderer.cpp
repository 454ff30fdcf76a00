#include "platform/window/ui_renderer.h"

#include <algorithm>
#include <cctype>

#include "platform/rect_transform.h"
#include "platform/widgets.h"

namespace chessroom::platform::window {
namespace {

TextAlignX alignX(TextAlign a) {
    switch (a) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return TextAlignX::Center;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TextAlignX::Right;
        default:
            return TextAlignX::Left;
    }
}

TextAlignY alignY(TextAlign a) {
    switch (a) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return TextAlignY::Middle;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return TextAlignY::Bottom;
        default:
            return TextAlignY::Top;
    }
}

bool isBold(const std::string& font) {
    std::string lower(font);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("bold") != std::string::npos;
}

UiColour withAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void UiRenderer::render(Scene& scene, int screenWidth, int screenHeight) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.all<Canvas>()) {
        if (c->activeAndEnabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    painter_.begin(screenWidth, screenHeight);
    for (Canvas* canvas : canvases) {
        drawNode(*canvas->node(), screenHeight);
    }
    painter_.end();
}

void UiRenderer::drawNode(const Node& node, int screenHeight) {
    if (!node.activeSelf()) return;
    const float alpha = effectiveAlpha(node);
    if (alpha <= 0.001f) return;  // a faded-out group hides its whole subtree
    auto* rt = node.get<RectTransform>();
    if (rt != nullptr) {
        const Rect r = rt->screenRect();
        // Screen rectangles have their origin bottom left; the painter's is top left.
        const UiRect box{r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width,
                         r.height};
        const float scale = std::abs(canvasUnitOf(node).y);
        if (auto* image = node.get<Image>(); image != nullptr && image->enabled()) {
            const UiColour colour = withAlpha(image->color, alpha);
            const float fill = image->filled ? image->fillAmount : 1.0f;
            const std::string name = image->sprite ? image->sprite->name : "";
            if (name == "UI/rounded" || name == "UI/roundedSmall") {
                const float radius = (name == "UI/rounded" ? 16.0f : 8.0f) * scale;
                painter_.roundedRect(
                    {box.x, box.y, box.width * std::clamp(fill, 0.0f, 1.0f), box.height}, radius,
                    colour);
            } else {
                GLuint texture = cache_.white();
                if (image->sprite) {
                    texture = image->sprite->renderTarget
                                  ? cache_.targetTexture(image->sprite.get())
                                  : cache_.image(name);
                }
                painter_.image(box, texture, colour, fill);
            }
        }
        if (auto* text = node.get<Text>();
            text != nullptr && text->enabled() && !text->text().empty()) {
            TextStyle style;
            style.size = text->fontSize * scale;
            style.bold = isBold(text->font);
            style.colour = withAlpha(text->color, alpha);
            style.alignX = alignX(text->align);
            style.alignY = alignY(text->align);
            style.wrap = text->wordWrap;
            painter_.text(box, text->text(), style);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) drawNode(*node.child(i), screenHeight);
}

}  // namespace chessroom::platform::window
