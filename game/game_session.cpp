#include "game/game_session.h"

#include "engine/chess_engine.h"
#include "game/main_script.h"
#include "game/scene_board.h"
#include "platform/scene.h"

namespace chessroom::game {

GameSession::GameSession(const GameSessionConfig& config) {
    platform::RuntimeConfig rc;
    rc.prefsPath = config.prefsPath;
    rc.seed = config.seed;
    rc.screenSize = {config.screenWidth, config.screenHeight};
    runtime_ = std::make_unique<platform::Runtime>(rc);
    if (config.configureRuntime) config.configureRuntime(*runtime_);
    GameSceneOptions options;
    options.screenWidth = runtime_->screenSize().x;
    options.screenHeight = runtime_->screenSize().y;
    runtime_->registerScene(
        "Game", [this, options, config](platform::Runtime&, platform::Scene& scene) {
            mainScript* m = buildGameScene(scene, options, buildError_);
            if (m && config.seed)
                m->chessAI->obookmem.Seed(static_cast<std::uint32_t>(*config.seed));
        });
    runtime_->loadScene("Game");
    // The scene change happens at the end of a frame; the second frame starts its components,
    // so the controller is ready for calls once the constructor returns.
    runtime_->step(0);
    runtime_->step(0);
}

GameSession::~GameSession() {
    // Anything changed in the last frame reaches the file.
    runtime_->prefs().saveIfDirty();
}

mainScript* GameSession::controller() const {
    platform::Node* n = runtime_->scene().find("mainScriptObj");
    return n ? n->get<mainScript>() : nullptr;
}

}  // namespace chessroom::game
