// The game in a web browser: main() of the WebAssembly program. The page's frame function
// (emscripten_set_main_loop, at the browser's frame rate) first waits for the preferences
// from IndexedDB and, with `?script=PATH`, for the script from the page's own origin; then
// it builds the game scene and runs one frame per call: by the wall clock, or at the
// script's fixed step while a script plays (its `print` lines go to the browser console).
// `?unthrottled=1` draws every frame, also unchanged ones (frame-time measurements).
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/catalog_asset_source.h"
#include "app/game_start.h"
#include "app/stepped_script_runner.h"
#include "app/web_script_host.h"
#include "assets/asset_catalog.h"
#include "core/log.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "platform/web/web_host.h"
#include "platform/web/web_http_client.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::app {
namespace {

constexpr const char* kPersistentFolder = "/persistent";
constexpr const char* kPrefsFile = "/persistent/prefs.json";
constexpr double kScriptStep = 1.0 / 60.0;

// Only a path on the page's own origin is fetched: no scheme, no other host.
bool sameOriginPath(const std::string& path) {
    return !path.empty() && path.find("://") == std::string::npos && path.rfind("//", 0) != 0 &&
           path.find('\\') == std::string::npos && path.find(':') == std::string::npos;
}

struct WebGame {
    CatalogAssetSource assets;
    platform::web::WebHost host{assets};
    std::unique_ptr<platform::web::PersistentFolder> storage;
    std::unique_ptr<game::GameSession> session;
    std::unique_ptr<WebScriptHost> scriptHost;
    std::unique_ptr<SteppedScriptRunner> runner;
    std::string scriptPath;
    std::string scriptText;
    bool scriptArrived = false;
    std::vector<double> frameMs;
    double previous = 0;
    bool firstFrameLogged = false;
    bool menuLogged = false;
};

WebGame* theGame = nullptr;

void fetchScript(WebGame& g) {
    platform::web::fetchFromOrigin(g.scriptPath, [&g](int status, std::string body) {
        if (status == 200) {
            g.scriptText = std::move(body);
        } else {
            std::fprintf(stderr, "script: cannot fetch '%s' (HTTP %d); the game runs without it\n",
                         g.scriptPath.c_str(), status);
            g.scriptPath.clear();
        }
        g.scriptArrived = true;
    });
}

bool buildGame(WebGame& g) {
    GameStart start;
    start.prefsPath = kPrefsFile;
    start.screenSize = g.host.drawableSize();
    start.httpClient = [] { return std::make_unique<platform::web::WebHttpClient>(); };
    start.installHost = [&g](platform::Runtime& runtime) { g.host.install(runtime); };
    g.session = startGameSession(start);
    if (!g.session) return false;
    g.storage->watch(kPrefsFile);
    g.scriptHost = std::make_unique<WebScriptHost>(*g.session, g.host, kScriptStep, g.frameMs);
    if (!g.scriptPath.empty()) {
        g.runner = std::make_unique<SteppedScriptRunner>(*g.scriptHost, g.scriptText);
        std::printf("script: playing %s\n", g.scriptPath.c_str());
    }
    return true;
}

// Clears the canvas while the game waits for its preferences or its script.
void drawWaiting() {
    platform::web::clearCanvas(0.08f, 0.06f, 0.05f);
}

void runScriptFrame(WebGame& g) {
    const auto state = g.runner->advance(std::cout);
    std::cout.flush();
    if (state == SteppedScriptRunner::State::Running) return;
    if (state == SteppedScriptRunner::State::Done) {
        std::printf("script: done\n");
    } else {
        std::fprintf(stderr, "script: %s: %s\n", g.scriptPath.c_str(),
                     g.runner->result().error.c_str());
        std::printf("script: failed\n");
    }
    g.runner.reset();  // the game goes on by the wall clock, as a player would use it
}

void frame() {
    WebGame& g = *theGame;
    const double start = platform::web::pageMilliseconds();
    g.host.fitCanvas();
    if (!g.session) {
        if (!g.storage->ready() || (!g.scriptPath.empty() && !g.scriptArrived)) {
            drawWaiting();
            return;
        }
        if (!buildGame(g)) {
            platform::web::stopFrameLoop();
            return;
        }
        g.previous = start;
    }
    bool running = true;
    if (g.runner) {
        runScriptFrame(g);
        running = !g.session->runtime().quitRequested();
    } else {
        // A long stall (a hidden tab) counts as 1/10 s, as on the desktop.
        const double step = std::clamp((start - g.previous) / 1000.0, 0.0, 0.1);
        running = g.host.frame(g.session->runtime(), g.firstFrameLogged ? step : 1.0 / 60.0);
    }
    g.previous = start;
    g.storage->syncIfChanged();
    const double end = platform::web::pageMilliseconds();
    g.frameMs.push_back(end - start);
    if (g.frameMs.size() > 100000) g.frameMs.erase(g.frameMs.begin(), g.frameMs.begin() + 50000);
    if (!g.firstFrameLogged) {
        g.firstFrameLogged = true;
        std::printf("timing: first frame at %.0f ms\n", end);
    }
    if (!g.menuLogged && game::mainScript::curScreen == "MainMenu") {
        g.menuLogged = true;
        std::printf("timing: main menu at %.0f ms\n", end);
    }
    if (!running) {
        g.storage->flush();
        platform::web::stopFrameLoop();
        platform::web::leavePage();
    }
}

// One script command run at once from the page (the browser tests ask where squares are and
// what the game shows this way). Answers "ok" and the command's printed text, or "error"
// and what was wrong. Commands that take frames (wait, until) hold the page meanwhile.
std::string runPageCommand(const std::string& line) {
    if (theGame == nullptr || !theGame->scriptHost) return "error the game is not running yet";
    std::ostringstream out;
    ScriptRunner runner(*theGame->scriptHost);
    const std::string error = runner.runLine(line, out);
    std::string printed = out.str();
    while (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return error.empty() ? "ok " + printed : "error " + error;
}

}  // namespace
}  // namespace chessroom::app

int main() {
    using namespace chessroom::app;
    theGame = new WebGame();  // lives as long as the page
    const std::string error = theGame->host.open("#canvas");
    if (!error.empty()) {
        std::fprintf(stderr, "chessroom: %s\n", error.c_str());
        chessroom::platform::web::showPageError(error);
        return 1;
    }
    // Every frame drawn, also when nothing changes (frame-time measurements).
    if (chessroom::platform::web::queryParameter("unthrottled") == "1")
        theGame->host.renderer()->setSkipUnchangedFrames(false);
    theGame->storage =
        std::make_unique<chessroom::platform::web::PersistentFolder>(kPersistentFolder);
    const std::string script = chessroom::platform::web::queryParameter("script");
    if (!script.empty()) {
        if (sameOriginPath(script)) {
            theGame->scriptPath = script;
            fetchScript(*theGame);
        } else {
            std::fprintf(stderr,
                         "script: '%s' is not a path on this site; scripts are only "
                         "fetched from the page's own origin\n",
                         script.c_str());
        }
    }
    chessroom::platform::web::setPageCommand(runPageCommand);
    chessroom::assets::catalog().preloadFirstFrame();
    chessroom::platform::web::startFrameLoop(frame);
    return 0;
}
