// The game in a web browser: main() of the WebAssembly program. The page's frame function
// (emscripten_set_main_loop, at the browser's frame rate) first waits for the preferences
// from IndexedDB and, with `?script=PATH`, for the script from the page's own origin; then
// it builds the game scene and runs one frame per call: by the wall clock, or at the
// script's fixed step while a script plays (its `print` lines go to the browser console).
// `?unthrottled=1` draws every frame, also unchanged ones (frame-time measurements).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/stepped_script_runner.h"
#include "app/web_script_host.h"
#include "assets/asset_catalog.h"
#include "core/log.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "platform/web/web_host.h"
#include "platform/web/web_storage.h"
#include "platform/window/gl_headers.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::app {
namespace {

constexpr const char* kPersistentFolder = "/persistent";
constexpr const char* kPrefsFile = "/persistent/prefs.json";
constexpr double kScriptStep = 1.0 / 60.0;

// A query parameter of the page's address, or "" (malloc'd text handed to C++).
EM_JS(char*, queryParameter, (const char* name), {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// Leaving the game: back past the page's own history entry, to wherever the user came from.
EM_JS(void, leavePage, (), { history.go(-2); });

std::string query(const char* name) {
    char* text = queryParameter(name);
    if (text == nullptr) return "";
    std::string value(text);
    std::free(text);
    return value;
}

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

void scriptFetched(emscripten_fetch_t* fetch) {
    WebGame& g = *static_cast<WebGame*>(fetch->userData);
    if (fetch->status == 200) {
        g.scriptText.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    } else {
        std::fprintf(stderr, "script: cannot fetch '%s' (HTTP %d); the game runs without it\n",
                     g.scriptPath.c_str(), static_cast<int>(fetch->status));
        g.scriptPath.clear();
    }
    g.scriptArrived = true;
    emscripten_fetch_close(fetch);
}

void fetchScript(WebGame& g) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = scriptFetched;
    attr.onerror = scriptFetched;
    attr.userData = &g;
    emscripten_fetch(&attr, g.scriptPath.c_str());
}

bool buildGame(WebGame& g) {
    game::GameSessionConfig config;
    config.prefsPath = kPrefsFile;
    const platform::Vec2 size = g.host.drawableSize();
    config.screenWidth = size.x;
    config.screenHeight = size.y;
    g.session = std::make_unique<game::GameSession>(config);
    if (!g.session->buildError().empty()) {
        std::fprintf(stderr, "chessroom: the game scene is incomplete: %s\n",
                     g.session->buildError().c_str());
        return false;
    }
    g.host.install(g.session->runtime());
    addRoomDressing(g.session->runtime().scene());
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
    glClearColor(0.08f, 0.06f, 0.05f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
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
    const double start = emscripten_get_now();
    g.host.fitCanvas();
    if (!g.session) {
        if (!g.storage->ready() || (!g.scriptPath.empty() && !g.scriptArrived)) {
            drawWaiting();
            return;
        }
        if (!buildGame(g)) {
            emscripten_cancel_main_loop();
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
    const double end = emscripten_get_now();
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
        emscripten_cancel_main_loop();
        leavePage();
    }
}

}  // namespace
}  // namespace chessroom::app

// One script command run at once from the page (the browser tests ask where squares are and
// what the game shows this way). Answers "ok" and the command's printed text, or "error"
// and what was wrong. Commands that take frames (wait, until) hold the page meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chessroom_command(const char* line) {
    using namespace chessroom::app;
    static std::string answer;
    if (theGame == nullptr || !theGame->scriptHost) {
        answer = "error the game is not running yet";
        return answer.c_str();
    }
    std::ostringstream out;
    ScriptRunner runner(*theGame->scriptHost);
    const std::string error = runner.runLine(line, out);
    std::string printed = out.str();
    while (!printed.empty() && printed.back() == '\n') printed.pop_back();
    answer = error.empty() ? "ok " + printed : "error " + error;
    return answer.c_str();
}

int main() {
    using namespace chessroom::app;
    theGame = new WebGame();  // lives as long as the page
    const std::string error = theGame->host.open("#canvas");
    if (!error.empty()) {
        std::fprintf(stderr, "chessroom: %s\n", error.c_str());
        EM_ASM({ if (Module.showError) Module.showError(UTF8ToString($0)); }, error.c_str());
        return 1;
    }
    // Every frame drawn, also when nothing changes (frame-time measurements).
    if (query("unthrottled") == "1") theGame->host.renderer()->setSkipUnchangedFrames(false);
    theGame->storage = std::make_unique<chessroom::platform::web::PersistentFolder>(kPersistentFolder);
    const std::string script = query("script");
    if (!script.empty()) {
        if (sameOriginPath(script)) {
            theGame->scriptPath = script;
            fetchScript(*theGame);
        } else {
            std::fprintf(stderr, "script: '%s' is not a path on this site; scripts are only "
                                 "fetched from the page's own origin\n", script.c_str());
        }
    }
    chessroom::assets::catalog().preloadFirstFrame();
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
