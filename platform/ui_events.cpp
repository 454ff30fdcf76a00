/*
 * Turns one frame's pointer and text input into calls on widgets. process hit-tests the press and
 * release points with uiHitTest, which gathers the enabled canvases, sorts them and walks each
 * tree for the topmost graphic, then climbs to the control that receives the event. The handles
 * pressed_ and focused_ carry the state from frame to frame. Press is handled before release, so a
 * tap that starts and ends within one frame is still a click.
 */
#include "platform/ui_events.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::platform {
namespace {

// Pre-order walk of one canvas; nested canvases are walked on their own.
void walkCanvas(const Node& n, Vec2 point, bool isRoot, UiHit& best) {
    // An inactive or destroyed node hides its whole subtree, since the walk does not go below it.
    if (!n.activeSelf() || n.destroyed()) return;
    if (!isRoot && n.get<Canvas>()) return;
    const Graphic* g = n.get<Graphic>();
    if (g && g->enabled() && g->raycastTarget) {
        const RectTransform* rt = n.get<RectTransform>();
        if (rt && rt->screenRect().contains(point) && groupsAllowPointer(n)) {
            best.node = const_cast<Node*>(&n);
        }
    }
    for (Node* child : n.children()) walkCanvas(*child, point, false, best);
}

void collectCanvases(const Node& n, std::vector<const Canvas*>& out) {
    if (!n.activeSelf() || n.destroyed()) return;
    if (const Canvas* c = n.get<Canvas>()) {
        // A disabled canvas is left out, but the search goes on below it, so an enabled canvas
        // nested inside can still be hit.
        if (c->enabled()) out.push_back(c);
    }
    for (Node* child : n.children()) collectCanvases(*child, out);
}

Control* receiverOf(Node* n) {
    for (; n; n = n->parent()) {
        if (Control* c = n->get<Control>()) {
            // A disabled control is passed over in favour of an ancestor. One that is enabled but
            // not interactable ends the climb, and canReceive then refuses it, so the press does
            // not reach a control further up.
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

bool canReceive(const Control* c) {
    return c && c->interactable && c->activeAndEnabled() && groupsInteractable(*c->node());
}

}  // namespace

UiHit uiHitTest(const Scene& scene, Vec2 screenPoint) {
    std::vector<const Canvas*> canvases;
    for (Node* r : scene.rootNodes()) collectCanvases(*r, canvases);
    // Stability keeps tree order among equal sortOrder values: canvases with 1, 0, 1 are walked as
    // 0, 1, 1, and the last of them wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    UiHit hit;
    for (const Canvas* c : canvases) {
        if (!c->node()->activeInHierarchy()) continue;
        UiHit inCanvas;
        walkCanvas(*c->node(), screenPoint, true, inCanvas);
        if (inCanvas.node) hit = inCanvas;  // later canvases lie on top
    }
    hit.control = receiverOf(hit.node);
    return hit;
}

// Forgets both controls without sending them pointerUp or endEdit.
void UiEvents::reset() {
    pressed_.reset();
    focused_.reset();
}

void UiEvents::process(Scene& scene, Input& input) {
    bool taken = false;
    // Press: the control under the pointer receives it; a text input elsewhere loses focus.
    if (input.pointerPressed()) {
        UiHit hit = uiHitTest(scene, input.pressPosition());
        if (hit.node) taken = true;
        TextInput* focused = focused_.get();
        if (focused && hit.control != focused) {
            focused_.reset();
            focused->endEdit();
        }
        // Cleared even when the new hit cannot receive, so an older press gets no drag or click
        // from this one.
        pressed_.reset();
        if (canReceive(hit.control)) {
            pressed_ = hit.control->handleAs<Control>();
            hit.control->pointerDown(input.pressPosition());
        }
    }
    // Drag while held (not in the frame of the press).
    if (!input.pointerPressed() && input.pointerHeld()) {
        if (Control* c = pressed_.get()) c->pointerDrag(input.pointerPosition());
    }
    // Release: the pressed control hears it; a click needs the release over it.
    if (input.pointerReleased()) {
        UiHit hit = uiHitTest(scene, input.releasePosition());
        if (hit.node) taken = true;
        if (Control* c = pressed_.get()) {
            // A release away from every widget still belongs to the UI if the press began on a
            // control.
            taken = true;
            bool over = hit.control == c;
            pressed_.reset();
            c->pointerUp(input.releasePosition(), over);
            if (over) {
                if (auto* ti = dynamic_cast<TextInput*>(c)) focused_ = ti->handleAs<TextInput>();
            }
        }
    }
    // Typed text goes to the focused input.
    if (!input.typedText().empty()) {
        if (TextInput* ti = focused_.get()) ti->textTyped(input.typedText());
        // Handling the text may have ended the edit, so the handle is read again and dropped if
        // the input gave up focus.
        if (TextInput* ti = focused_.get(); ti && !ti->focused()) focused_.reset();
    }
    input.setPointerTakenByUi(taken);
}

}  // namespace chessroom::platform
