#include "game/game_session.h"

#include "engine/chess_engine.h"
#include "game/main_script.h"
#include "game/scene_board.h"
#include "platform/scene.h"
#include "ui/loading_screen.h"

namespace chessroom::game {

namespace {
// The scenes by the names the loading screen knows them.
constexpr const char* kStartScene = "0";
constexpr const char* kGameScene = ui::logo::kGameSceneName;
}  // namespace

GameSession::GameSession(const GameSessionConfig& config) {
    platform::RuntimeConfig rc;
    rc.prefsPath = config.prefsPath;
    rc.seed = config.seed;
    rc.screenSize = {config.screenWidth, config.screenHeight};
    rc.httpClient = config.httpClient;
    rc.contentScale = config.contentScale;
    runtime_ = std::make_unique<platform::Runtime>(rc);
    if (config.configureRuntime) config.configureRuntime(*runtime_);
    GameSceneOptions options;
    options.screenWidth = runtime_->screenSize().x;
    options.screenHeight = runtime_->screenSize().y;
    runtime_->registerScene(
        kGameScene, [this, options, config](platform::Runtime&, platform::Scene& scene) {
            mainScript* m = buildGameScene(scene, options, buildError_);
            if (m && config.seed)
                m->chessAI->obookmem.Seed(static_cast<std::uint32_t>(*config.seed));
            if (m && config.opening) m->openingRequest = config.opening;
            if (config.dressScene) config.dressScene(scene);
            gameSceneReady_ = true;
        });
    if (config.startScene) {
        runtime_->registerScene(kStartScene, [config](platform::Runtime&, platform::Scene& scene) {
            ui::buildStartScene(scene, config.loadingWork);
        });
        runtime_->loadScene(kStartScene);
        runtime_->step(0);  // the start scene is active; the caller runs its frames
        return;
    }
    runtime_->loadScene(kGameScene);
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
    if (!gameSceneReady_) return nullptr;
    platform::Node* n = runtime_->scene().find("mainScriptObj");
    return n ? n->get<mainScript>() : nullptr;
}

}  // namespace chessroom::game
