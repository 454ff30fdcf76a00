// The interfaces the window backend implements, and the headless implementations.
//
// The runtime holds one of each; game code reaches them through Runtime and never includes
// SDL or GL. The headless versions draw nothing, play nothing and measure text with fixed
// metrics, so every behaviour can be stepped frame by frame in tests.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math_types.h"

namespace chessroom::platform {

class Scene;
class Camera;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the frame: the enabled cameras of the scene in depth order, then the UI.
    // Implementations call notifyWillRender() for each camera before drawing its objects.
    virtual void renderFrame(Scene& scene) = 0;
    // Draws one camera now, into its target texture (planar reflections).
    virtual void renderCamera(Scene& scene, Camera& camera) = 0;
    // Back-face culling with inverted winding (mirrored cameras).
    virtual void setInvertCulling(bool invert) = 0;
    virtual int pixelLightCount() const = 0;
    virtual void setPixelLightCount(int count) = 0;
    // The "Graphics" setting: high draws the lamp's shadows, tone mapping, edge smoothing and
    // the materials' finishes; low the plain picture for weak devices. Renderers without such
    // additions only keep it.
    virtual void setGraphicsHigh(bool high) { graphicsHigh_ = high; }
    bool graphicsHigh() const { return graphicsHigh_; }
    // The setting a game takes while none is stored: what the device affords (high on a GPU,
    // low on a software rasteriser). Off unless the backend says otherwise.
    void setGraphicsHighByDefault(bool high) { graphicsHighByDefault_ = high; }
    bool graphicsHighByDefault() const { return graphicsHighByDefault_; }
    // Motion that is only there to be watched (the main menu's slow camera sway): a renderer
    // for which drawing is dear may draw such a frame less often, but every frame it draws
    // shows the scene as it is. Noted anew in each frame before it is drawn; renderFrame()
    // takes the note, so a motion that stops asking is drawn at the full rate again.
    void noteAmbientMotion() { ambientMotion_ = true; }
    bool takeAmbientMotion() {
        const bool noted = ambientMotion_;
        ambientMotion_ = false;
        return noted;
    }

  private:
    bool graphicsHigh_ = true;
    bool graphicsHighByDefault_ = false;
    bool ambientMotion_ = false;
};

// Calls onWillRenderObject(camera) on the components of every active node with an enabled
// MeshRenderer whose layer the camera draws. Both renderers use it.
void notifyWillRender(Scene& scene, Camera& camera);

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Length of a clip in seconds; nullopt when there is no such clip.
    virtual std::optional<double> clipLength(const std::string& clip) = 0;
    // A voice is one audio source; starting a voice replaces what it played.
    virtual void play(long voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void setVolume(long voice, float volume) = 0;
    virtual void stop(long voice) = 0;
    virtual void playOneShot(const std::string& clip, float volume) = 0;
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Size of the laid-out text. maxWidth > 0 with wrap: lines break at blanks to fit.
    virtual Vec2 measure(const std::string& text, float fontSize, float maxWidth, bool wrap) = 0;
    // The same in the face a text names (`Text::font`, "bold" for the bold one); a measurer
    // with one face measures every text in it.
    virtual Vec2 measureInFont(const std::string& font, const std::string& text, float fontSize,
                               float maxWidth, bool wrap) {
        (void)font;
        return measure(text, fontSize, maxWidth, wrap);
    }
};

// Screen, window and application.
class Display {
  public:
    virtual ~Display() = default;
    virtual Vec2 size() const = 0;               // drawable size in pixels
    virtual Vec2 desktopResolution() const = 0;  // the screen's own resolution
    virtual void setResolution(int width, int height, bool fullscreen) = 0;
    virtual bool fullscreen() const = 0;
    // 1 portrait, 3 landscape-left, 4 landscape-right (the values the game stores).
    virtual int orientation() const = 0;
    virtual void setOrientation(int orientation) = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    // Drawable pixels per pixel of the layout the system scales to: the page's CSS pixel
    // (the device pixel ratio), the desktop's point (2 on a doubled display). Controls are
    // sized for a finger or a pointer in those pixels.
    virtual float contentScale() const { return 1; }
};

// Which resource paths exist ("Avatars/3", "CheckersTextures/checkers2", "Sounds/click").
class Resources {
  public:
    virtual ~Resources() = default;
    virtual bool exists(const std::string& path) const = 0;
};

// ----- headless implementations -----

class HeadlessRenderer : public Renderer {
  public:
    void renderFrame(Scene& scene) override;
    void renderCamera(Scene& scene, Camera& camera) override;
    void setInvertCulling(bool invert) override { invertCulling_ = invert; }
    int pixelLightCount() const override { return pixelLights_; }
    void setPixelLightCount(int count) override { pixelLights_ = count; }

    long framesRendered() const { return frames_; }
    long camerasRendered() const { return cameras_; }
    bool invertCulling() const { return invertCulling_; }

  private:
    long frames_ = 0;
    long cameras_ = 0;
    bool invertCulling_ = false;
    int pixelLights_ = 4;
};

// Plays nothing; remembers what was asked, for tests ("oneshot click 1", "play 3 music 0.75").
class HeadlessAudio : public AudioOutput {
  public:
    std::optional<double> clipLength(const std::string& clip) override;
    void play(long voice, const std::string& clip, float volume, bool loop) override;
    void setVolume(long voice, float volume) override;
    void stop(long voice) override;
    void playOneShot(const std::string& clip, float volume) override;

    // Every clip exists with defaultLength unless set here; nullopt marks a missing clip.
    void setClipLength(const std::string& clip, std::optional<double> seconds);
    double defaultLength = 2.0;
    const std::vector<std::string>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

  private:
    std::map<std::string, std::optional<double>> lengths_;
    std::vector<std::string> events_;
};

// Fixed metrics: every character (UTF-8 code point) advances 0.5 x font size, a line is
// 1.2 x font size high; wrapping is greedy at blanks, "\n" breaks a line.
class FixedTextMeasurer : public TextMeasurer {
  public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;
    Vec2 measure(const std::string& text, float fontSize, float maxWidth, bool wrap) override;
};

class HeadlessDisplay : public Display {
  public:
    explicit HeadlessDisplay(Vec2 size = {1280, 720}, float contentScale = 1)
        : size_(size), desktop_(size), contentScale_(contentScale > 0 ? contentScale : 1) {}
    Vec2 size() const override { return size_; }
    Vec2 desktopResolution() const override { return desktop_; }
    void setResolution(int width, int height, bool fullscreen) override;
    bool fullscreen() const override { return fullscreen_; }
    int orientation() const override { return orientation_; }
    void setOrientation(int orientation) override { orientation_ = orientation; }
    void setTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }
    float contentScale() const override { return contentScale_; }

  private:
    Vec2 size_;
    Vec2 desktop_;
    float contentScale_;
    bool fullscreen_ = true;
    int orientation_ = 3;
    int targetFrameRate_ = 60;
};

// Knows the paths it was told; with none, every path exists.
class HeadlessResources : public Resources {
  public:
    bool exists(const std::string& path) const override;
    void add(const std::string& path) { paths_.insert(path); }

  private:
    std::set<std::string> paths_;
};

}  // namespace chessroom::platform
