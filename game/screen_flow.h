// The screen flow: which screen panel is shown and the menu transition between two screens.
//
// A switch starts the transition: the class-wide animation value the menu widgets follow
// (mainScript::btnAnimValue) runs from 0 to 1 on the real clock, so transitions go on while
// the game is paused; when it arrives the old panel goes, the new one comes and the value
// runs back. An action queued for the end of a transition runs then. The title of the game
// (mainScript::gameNamePos) moves in and out on the menus the same way.
//
// The shown screen's name and the animation values are the controller's class-wide fields,
// which the screens' widgets read; the flow owns the rest of the transition's state.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/node.h"
#include "ui/screen_names.h"

namespace chessroom::game {

class ScreenFlow {
  public:
    // Takes the panels in the order of `names` and shows the first screen only.
    void setUp(const std::vector<std::string>& names,
               const std::vector<platform::NodeHandle>& panels);
    // One frame at real time `now`; `settling` holds the flow still (the first half second
    // of a scene). `runAfter` runs the action queued for the end of a finished transition.
    void update(float now, bool settling, const std::function<void(const std::string&)>& runAfter);
    // Starts the transition to `target`; false (logged) when no screen has that name.
    bool switchTo(const std::string& target);
    void switchToPrevious();
    // Runs `action` (an operation name) once the transition under way has finished.
    void doAfterTransition(const std::string& action);
    // The title's target position: 0 in view, 1 out of view.
    void setTitleTarget(float position) { gameNameTargetPos_ = position; }

    const std::string& previousScreen() const { return prevScreen_; }

  private:
    platform::Node* panelOf(const std::string& screen) const;

    std::vector<std::string> screensNameStringsArray_;
    std::map<std::string, int> screensNameArray_;
    std::vector<platform::NodeHandle> screensObjArray_;
    std::string prevScreen_ = ui::screen::MainMenu;
    // "null" while no switch is under way.
    std::string screenToGoAfterMenuAnim_ = "null";
    std::string whatToDoAfterMenuAnim_;
    float btnAnimTarget_ = 0, btnAnimVel_ = 0, btnAnimCompleteCheckVal_ = 0.05f;
    float gameNameTargetPos_ = 0, gameNameVel_ = 0;
};

}  // namespace chessroom::game
