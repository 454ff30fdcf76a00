// The frame loop and the services of one run: scene, clocks, scheduler, routines, input,
// preferences, random numbers, HTTP, the clipboard and share sheet, and the backends.
//
// One frame (step) in this fixed order:
//   1. clocks advance (real step; game step = min(real step, 1/3 s) x time scale)
//   2. input: queued events become this frame's; the UI phase dispatches widget events and
//      marks pointer events the UI took
//   3. start() of components not started yet, then update() of every enabled component on an
//      active node, in tree order
//   4. scheduled calls that are due
//   - HTTP poll, then the routines phase
//   6. layouts, then rendering (renderer->renderFrame)
//   7. end-of-frame phase of routines
//   8. delayed destructions that are due, then destroyed objects are freed
//   9. a requested scene change happens; dirty preferences are saved
// Components added during a frame start in the next frame's start() phase.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/sharing.h"
#include "platform/ui_events.h"

namespace chessroom::platform {

struct RuntimeConfig {
    // Preferences file; "" keeps them in memory (tests). Use Preferences::defaultPath() for
    // the desktop location.
    std::string prefsPath;
    std::optional<uint64_t> seed;  // random seed; the clock when unset
    Vec2 screenSize{1280, 720};
    // Makes the HTTP client of the run (the start-up hands in the desktop's or the page's).
    // Unset, or answering nullptr: CurlHttpClient where the build has libcurl, else a client
    // whose every request fails with a message that says so.
    std::function<std::unique_ptr<HttpClient>()> httpClient{};
    float contentScale = 1;  // drawable pixels per layout pixel (a phone's device pixel ratio)
};

// Progress of a scene load. The new scene is built when it is activated: progress rises over
// the frames after the request and holds at 0.9 until allowActivation is set; the switch then
// happens at the end of that frame and progress becomes 1.
struct SceneLoad {
    std::string name;
    float progress = 0;
    bool allowActivation = false;  // set true to let the switch happen
    bool done = false;             // the new scene is active
};
using SceneLoadPtr = std::shared_ptr<SceneLoad>;

class Runtime {
  public:
    using SceneBuilder = std::function<void(Runtime&, Scene&)>;

    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Scene& scene() { return *scene_; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Routines& routines() { return routines_; }
    Input& input() { return input_; }
    UiEvents& uiEvents() { return uiEvents_; }
    Preferences& prefs() { return prefs_; }
    Random& random() { return random_; }
    HttpClient& http() { return *http_; }
    Renderer& renderer() { return *renderer_; }
    AudioOutput& audio() { return *audio_; }
    TextMeasurer& textMeasurer() { return *text_; }
    Display& display() { return *display_; }
    Resources& resources() { return *resources_; }
    Sharing& sharing() { return *sharing_; }
    Vec2 screenSize() const { return display_->size(); }

    // Backends (the window build installs its own; defaults are headless).
    void setRenderer(std::unique_ptr<Renderer> r);
    void setAudio(std::unique_ptr<AudioOutput> a);
    void setTextMeasurer(std::unique_ptr<TextMeasurer> t);
    void setDisplay(std::unique_ptr<Display> d);
    void setResources(std::unique_ptr<Resources> r);
    void setHttp(std::unique_ptr<HttpClient> h);
    void setSharing(std::unique_ptr<Sharing> s);

    // One frame with the given real step in seconds.
    void step(double realStep);
    // `frames` frames of `realStep` each.
    void run(int frames, double realStep);
    // Frames until `done` returns true or `maxFrames` ran; true when it became true.
    bool runUntil(const std::function<bool()>& done, int maxFrames, double realStep);

    // Scenes by name. loadScene replaces the current scene at the end of this frame;
    // loadSceneAsync builds it over the next frames and switches once allowActivation is set.
    void registerScene(const std::string& name, SceneBuilder builder);
    bool loadScene(const std::string& name);
    SceneLoadPtr loadSceneAsync(const std::string& name);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void updateComponents();
    void applyLayouts();
    void switchSceneIfDue();

    RuntimeConfig config_;
    Clock clock_;
    Scheduler scheduler_;
    Routines routines_;
    Input input_;
    UiEvents uiEvents_;
    Preferences prefs_;
    Random random_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<TextMeasurer> text_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Sharing> sharing_;
    std::unique_ptr<Scene> scene_;
    std::vector<Component*> updateList_;  // this frame's active components, storage reused
    std::map<std::string, SceneBuilder> builders_;
    std::string pendingScene_;
    SceneLoadPtr pendingLoad_;
    bool quitRequested_ = false;
};

}  // namespace chessroom::platform
