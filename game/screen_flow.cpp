#include "game/screen_flow.h"

#include <cmath>

#include "core/log.h"
#include "game/main_script.h"
#include "platform/damping.h"

namespace chessroom::game {

void ScreenFlow::setUp(const std::vector<std::string>& names,
                       const std::vector<platform::NodeHandle>& panels) {
    screensNameStringsArray_ = names;
    mainScript::curScreen = prevScreen_ = names.front();
    screensObjArray_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        screensNameArray_[names[i]] = static_cast<int>(i);
        const platform::NodeHandle handle = i < panels.size() ? panels[i] : platform::NodeHandle();
        screensObjArray_.push_back(handle);
        if (platform::Node* panel = handle.get()) panel->setActive(false);
    }
    if (platform::Node* panel = screensObjArray_.front().get()) panel->setActive(true);
}

platform::Node* ScreenFlow::panelOf(const std::string& screen) const {
    const auto it = screensNameArray_.find(screen);
    return it == screensNameArray_.end() ? nullptr : screensObjArray_[it->second].get();
}

void ScreenFlow::update(float now, bool settling,
                        const std::function<void(const std::string&)>& runAfter) {
    // Real time: transitions run while the game is paused.
    mainScript::dtTimeAtCurrentFrame = now;
    mainScript::deltaTimeCustom = now - mainScript::dtTimeAtLastFrame;
    mainScript::dtTimeAtLastFrame = now;
    if (settling) return;
    const float dt = mainScript::deltaTimeCustom;
    // The title moves on the menus only.
    if (mainScript::curScreen != ui::screen::InGame)
        mainScript::gameNamePos = platform::smoothDamp(mainScript::gameNamePos, gameNameTargetPos_,
                                                       gameNameVel_, 0.15f, dt);
    // The transition runs until it is close enough to its target.
    float& value = mainScript::btnAnimValue;
    btnAnimCompleteCheckVal_ = btnAnimTarget_ == 1 ? 0.05f : 0.003f;
    const float difference = std::fabs(value - btnAnimTarget_);
    if (difference >= btnAnimCompleteCheckVal_) {
        mainScript::bAnimateGui = true;
        value = platform::smoothDamp(value, btnAnimTarget_, btnAnimVel_, 0.15f, dt);
        return;
    }
    if (difference == 0) return;
    // It has arrived: the queued action runs, the panels swap and the value runs back.
    mainScript::bAnimateGui = false;
    value = btnAnimTarget_;
    if (!whatToDoAfterMenuAnim_.empty()) runAfter(whatToDoAfterMenuAnim_);
    if (screenToGoAfterMenuAnim_ != "null") {
        if (platform::Node* p = panelOf(mainScript::curScreen)) p->setActive(false);
        btnAnimTarget_ = 0;
        mainScript::curScreen = screenToGoAfterMenuAnim_;
        if (platform::Node* p = panelOf(mainScript::curScreen)) p->setActive(true);
        // The main menu always shows its title: the screens that slid it away (settings,
        // customization) are left by Back, which does not bring it back by itself.
        if (mainScript::curScreen == ui::screen::MainMenu) gameNameTargetPos_ = 0;
    }
    whatToDoAfterMenuAnim_.clear();
    screenToGoAfterMenuAnim_ = "null";
}

bool ScreenFlow::switchTo(const std::string& target) {
    // A name outside the registry would leave no panel active: refuse it loudly.
    if (!screensNameArray_.empty() && !screensNameArray_.count(target)) {
        logLine("switchScreen: no screen named \"" + target + "\"");
        return false;
    }
    if (mainScript::btnAnimValue == 1) mainScript::btnAnimValue = 0;
    btnAnimTarget_ = 1;
    prevScreen_ = mainScript::curScreen;
    screenToGoAfterMenuAnim_ = target;
    return true;
}

void ScreenFlow::switchToPrevious() {
    if (mainScript::btnAnimValue == 1) mainScript::btnAnimValue = 0;
    btnAnimTarget_ = 1;
    screenToGoAfterMenuAnim_ = prevScreen_;
}

void ScreenFlow::doAfterTransition(const std::string& action) {
    if (mainScript::btnAnimValue == 1) mainScript::btnAnimValue = 0;
    whatToDoAfterMenuAnim_ = action;
    btnAnimTarget_ = 1;
}

}  // namespace chessroom::game
