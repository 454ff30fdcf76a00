#include "platform/runtime.h"

#include <algorithm>

#include "core/log.h"
#include "platform/check.h"
#include "platform/widgets.h"

#ifdef CHESSROOM_HAS_CURL
#include "platform/curl_http_client.h"
#endif

namespace chessroom::platform {
namespace {

// The client of a build without one of its own: every request ends at once with an error, so
// whatever awaits a reply carries on as with a dead network.
class NoHttpClient : public HttpClient {
  public:
    HttpResultPtr get(const std::string& url) override { return refused(url); }
    HttpResultPtr post(const std::string& url, const HttpForm&) override { return refused(url); }
    void poll() override {}
    size_t pending() const override { return 0; }

  private:
    static HttpResultPtr refused(const std::string& url) {
        auto result = std::make_shared<HttpResult>();
        result->done = true;
        result->error = "this build has no HTTP client (" + url +
                        " not fetched); the start-up must hand one to the runtime";
        return result;
    }
};

std::unique_ptr<HttpClient> httpClientFor(const RuntimeConfig& config) {
    if (config.httpClient) {
        if (std::unique_ptr<HttpClient> client = config.httpClient()) return client;
    }
#ifdef CHESSROOM_HAS_CURL
    return std::make_unique<CurlHttpClient>();
#else
    return std::make_unique<NoHttpClient>();
#endif
}

}  // namespace

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)),
      scheduler_(clock_),
      routines_(clock_),
      prefs_(config_.prefsPath),
      http_(httpClientFor(config_)),
      renderer_(std::make_unique<HeadlessRenderer>()),
      audio_(std::make_unique<HeadlessAudio>()),
      text_(std::make_unique<FixedTextMeasurer>()),
      display_(std::make_unique<HeadlessDisplay>(config_.screenSize, config_.contentScale)),
      resources_(std::make_unique<HeadlessResources>()),
      sharing_(std::make_unique<HeadlessSharing>()),
      scene_(std::make_unique<Scene>("", this)) {
    if (config_.seed) random_.seed(*config_.seed);
}

Runtime::~Runtime() {
    // Components see onDestroy while every service still exists.
    scene_->clear();
    scheduler_.clear();
    routines_.clear();
    // One last attempt even while the pause after a failed save runs: what is not written now
    // is lost with the process.
    if (prefs_.dirty()) prefs_.save();
}

void Runtime::setRenderer(std::unique_ptr<Renderer> r) {
    if (!r) return;
    // A renderer installed after the game has started keeps the game's graphics setting.
    if (renderer_) r->setGraphicsHigh(renderer_->graphicsHigh());
    renderer_ = std::move(r);
}
void Runtime::setAudio(std::unique_ptr<AudioOutput> a) {
    if (a) audio_ = std::move(a);
}
void Runtime::setTextMeasurer(std::unique_ptr<TextMeasurer> t) {
    if (t) text_ = std::move(t);
}
void Runtime::setDisplay(std::unique_ptr<Display> d) {
    if (d) display_ = std::move(d);
}
void Runtime::setResources(std::unique_ptr<Resources> r) {
    if (r) resources_ = std::move(r);
}
void Runtime::setHttp(std::unique_ptr<HttpClient> h) {
    if (h) http_ = std::move(h);
}
void Runtime::setSharing(std::unique_ptr<Sharing> s) {
    if (s) sharing_ = std::move(s);
}

void Runtime::updateComponents() {
    // Snapshot of this frame's active components; each is checked again before its turn,
    // since an earlier one may have disabled or destroyed it (a destroyed component's memory
    // lasts until the end of the frame, so the raw pointers stay valid). A swap keeps the
    // list safe should a component run a nested frame step.
    std::vector<Component*> list;
    list.swap(updateList_);
    scene_->activeComponents(list);
    for (Component* c : list) {
        if (!c->started_ && c->activeAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    for (Component* c : list) {
        if (c->started_ && c->activeAndEnabled()) c->update();
    }
    list.swap(updateList_);
}

void Runtime::applyLayouts() {
    for (VerticalLayout* l : scene_->all<VerticalLayout>()) {
        if (l->activeAndEnabled()) l->apply();
    }
}

void Runtime::step(double realStep) {
    // Clocks.
    clock_.advance(realStep);
    // Input and the UI phase.
    input_.beginFrame();
    uiEvents_.process(*scene_, input_);
    // Components.
    updateComponents();
    // Scheduled calls.
    scheduler_.runDue();
    // HTTP, routines.
    http_->poll();
    routines_.runFrame();
    // Layout and drawing.
    applyLayouts();
    renderer_->renderFrame(*scene_);
    // End of frame.
    routines_.runEndOfFrame();
    // Destruction.
    scene_->runDelayedDestroys(clock_.gameTime());
    // Comes after the delayed destroys, so what they take out is freed in the same frame.
    scene_->flushDestroyed();
    // Scene change, preferences.
    switchSceneIfDue();
    // Saving after the scene change also catches preferences written by onDestroy() or by the
    // scene builder.
    prefs_.saveIfDirty();
}

void Runtime::run(int frames, double realStep) {
    // Quit is tested between frames; a request made inside a frame lets that frame finish.
    for (int i = 0; i < frames && !quitRequested_; ++i) step(realStep);
}

// The condition is tested before each frame, so no frame runs if it already holds; the final test
// covers the last frame.
bool Runtime::runUntil(const std::function<bool()>& done, int maxFrames, double realStep) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step(realStep);
    }
    return done();
}

void Runtime::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Runtime::loadScene(const std::string& name) {
    if (!builders_.count(name)) {
        failCheck("no scene named \"" + name + "\" is registered");
        return false;
    }
    pendingScene_ = name;
    // The latest request wins: a waiting asynchronous load is dropped, and its handle never
    // becomes done.
    pendingLoad_.reset();
    return true;
}

SceneLoadPtr Runtime::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!builders_.count(name)) {
        failCheck("no scene named \"" + name + "\" is registered");
        return load;  // never progresses
    }
    pendingLoad_ = load;
    pendingScene_.clear();
    return load;
}

void Runtime::switchSceneIfDue() {
    std::string target;
    if (!pendingScene_.empty()) {
        target = std::move(pendingScene_);
        pendingScene_.clear();
    } else if (pendingLoad_) {
        // Progress rises by 0.3 per frame to 0.9, where it waits for the activation.
        SceneLoad& load = *pendingLoad_;
        // Progress reads 0.3, 0.6, then 0.9, so the third frame end after the request is the
        // earliest at which the switch can happen.
        load.progress = std::min(0.9f, load.progress + 0.3f);
        if (load.progress < 0.9f || !load.allowActivation) return;
        target = load.name;
    } else {
        return;
    }
    // Both pending requests are empty before any callback runs, so a scene requested by
    // onDestroy() or the builder is kept for the next frame's end.
    SceneLoadPtr load = std::move(pendingLoad_);
    pendingLoad_.reset();
    // The old scene goes with everything its components scheduled or started.
    scene_->clear();
    scheduler_.clear();
    routines_.clear();
    uiEvents_.reset();
    scene_ = std::make_unique<Scene>(target, this);
    clock_.markSceneStart();
    // Runs last, so what the builder schedules or starts is not swept away by the clearing above.
    // The name was checked on request and builders are never removed, so the lookup finds an
    // existing entry.
    builders_[target](*this, *scene_);
    if (load) {
        load->progress = 1;
        load->done = true;
    }
}

}  // namespace chessroom::platform
