#include "platform/window/ui_renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "platform/window/window_services.h"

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

UiColour withAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

void UiRenderer::collect(Scene& scene, int screenWidth, int screenHeight,
                         FrameSignature& signature) {
    commands_.clear();
    firstPainted_ = 0;
    screenWidth_ = static_cast<float>(screenWidth);
    screenHeight_ = static_cast<float>(screenHeight);
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.all<Canvas>()) {
        if (c->activeAndEnabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        const Node& root = *canvas->node();
        // The frame and alpha the canvas node inherits: it starts a frame of its own, and
        // the groups above it still fade it.
        const float above = root.parent() != nullptr ? effectiveAlpha(*root.parent()) : 1.0f;
        collectNode(root, RectFrame{}, above);
    }
    // Places count to a sixteenth of a pixel and colours to a 512th: the damped motions and
    // fades of the widgets go on by smaller steps for seconds after they look still, and
    // such a step cannot show, so it does not make the frame count as changed.
    const auto place = [&signature](float v) { signature.add(std::llround(v * 16.0f)); };
    const auto tone = [&signature](float v) { signature.add(std::llround(v * 512.0f)); };
    for (const Command& c : commands_) {
        signature.add(c.kind);
        for (float v : {c.box.x, c.box.y, c.box.width, c.box.height, c.radius}) place(v);
        for (float v : {c.colour.r, c.colour.g, c.colour.b, c.colour.a, c.fill}) tone(v);
        signature.add(c.texture);
        if (c.text != nullptr) {
            signature.add(std::string_view(*c.text));
            place(c.style.size);
            signature.add(c.style.bold);
            signature.add(c.style.alignX);
            signature.add(c.style.alignY);
            signature.add(c.style.wrap);
        }
    }
}

ScreenVeil UiRenderer::takeVeil() {
    ScreenVeil veil;
    for (; firstPainted_ < commands_.size(); ++firstPainted_) {
        const Command& c = commands_[firstPainted_];
        // Plain colour (no texture), unfilled images excepted.
        const bool solid = c.kind == Kind::Image && c.texture == 0 && c.fill >= 1;
        const bool whole = c.box.x <= 0 && c.box.y <= 0 && c.box.x + c.box.width >= screenWidth_ &&
                           c.box.y + c.box.height >= screenHeight_;
        if (!solid || !whole) break;
        veil.cover(c.colour);
    }
    return veil;
}

void UiRenderer::paint(int screenWidth, int screenHeight) {
    painter_.begin(screenWidth, screenHeight);
    for (std::size_t i = firstPainted_; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Kind::Image:
                painter_.image(c.box, c.texture, c.colour, c.fill);
                break;
            case Kind::Rounded:
                painter_.roundedRect(c.box, c.radius, c.colour);
                break;
            case Kind::Text:
                painter_.text(c.box, *c.text, c.style);
                break;
        }
    }
    painter_.end();
}

bool UiRenderer::onScreen(const UiRect& box) const {
    return box.x < screenWidth_ && box.x + box.width > 0 && box.y < screenHeight_ &&
           box.y + box.height > 0;
}

// Frames and alpha are carried down the walk, so each node costs one step, not a walk to
// the canvas.
void UiRenderer::collectNode(const Node& node, const RectFrame& parentFrame, float parentAlpha) {
    if (!node.activeSelf()) return;
    float alpha = parentAlpha;
    if (const GroupAlpha* g = node.get<GroupAlpha>(); g != nullptr && g->enabled()) {
        alpha *= g->alpha;
    }
    if (alpha <= 0.001f) return;  // a faded-out group hides its whole subtree
    const RectFrame frame = rectFrameIn(node, parentFrame);
    const Rect& r = frame.rect;
    if (node.get<RectTransform>() != nullptr) {
        // Screen rectangles have their origin bottom left; the painter's is top left.
        const UiRect box{r.x, screenHeight_ - (r.y + r.height), r.width, r.height};
        const float scale = std::abs(frame.unit.y);
        if (auto* image = node.get<Image>(); image != nullptr && image->enabled()) {
            Command c;
            c.box = box;
            c.colour = withAlpha(image->color, alpha);
            c.fill = image->filled ? image->fillAmount : 1.0f;
            static const std::string kNoSprite;
            const std::string& name = image->sprite ? image->sprite->name : kNoSprite;
            if (name == "UI/rounded" || name == "UI/roundedSmall") {
                c.kind = Kind::Rounded;
                c.radius = (name == "UI/rounded" ? 16.0f : 8.0f) * scale;
                c.box.width *= std::clamp(c.fill, 0.0f, 1.0f);
            } else {
                // No sprite is plain colour (texture 0), which the painter batches with panels.
                if (image->sprite) {
                    c.texture = image->sprite->renderTarget
                                    ? cache_.targetTexture(image->sprite.get())
                                    : cache_.image(name);
                }
            }
            if (onScreen(c.box)) commands_.push_back(c);
        }
        if (auto* text = node.get<Text>();
            text != nullptr && text->enabled() && !text->text().empty()) {
            Command c;
            c.kind = Kind::Text;
            c.box = box;
            c.text = &text->text();
            c.style.size = text->fontSize * scale;
            c.style.bold = namesBoldFace(text->font);
            c.style.colour = withAlpha(text->color, alpha);
            c.style.alignX = alignX(text->align);
            c.style.alignY = alignY(text->align);
            c.style.wrap = text->wordWrap;
            c.colour = c.style.colour;
            // Text may spill out of its box: only a box off the screen is measured.
            if (onScreen(c.box) || onScreen(painter_.textExtent(c.box, *c.text, c.style))) {
                commands_.push_back(c);
            }
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        collectNode(*node.child(i), frame, alpha);
    }
}

}  // namespace chessroom::platform::window
