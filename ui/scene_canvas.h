// Builds the user interface of the game scene: "Canvas/AllParent" with one panel per screen
// (registry order of screen_names.h) and the widgets the controller and the tests reach by
// path. Every control is bound by operation name to `controller`; checkCanvasBindings() then
// proves every bound name against the controller's registry.
//
// Layout (canvas units = pixels at scale 1, origin at the screen centre): every screen but
// "InGame" has a full-screen backdrop that shields the board; "InGame" keeps its buttons at
// the left and right edges and its banner, status line and fade overlay let pointer hits
// through, so the board between them takes taps.
#pragma once

#include <string>

namespace chessroom::platform {
class Scene;
class Component;
class Node;
}  // namespace chessroom::platform

namespace chessroom::ui {

// Builds the canvas as a new root "Canvas". `controller` is the component every control calls.
platform::Node* buildCanvas(platform::Scene& scene, platform::Component& controller);

// Checks every binding of every control under the canvas; false (with loud failures) when a
// name is missing from its target's registry or takes another argument kind.
bool checkCanvasBindings(platform::Scene& scene);

}  // namespace chessroom::ui
