// The runtime services the window build installs in place of the headless ones: text
// measured with the real fonts, audio through the mixer, the display of the SDL window and
// resource lookups against the asset source.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/window/asset_source.h"
#include "platform/window/audio_mixer.h"
#include "platform/window/font_face.h"

struct SDL_Window;

namespace chessroom::platform::window {

// Measures in the face the UI draws a text with: the bold DejaVu face for a text whose font
// names "bold", the regular one otherwise (and for `measure`, which names none).
class FontTextMeasurer : public TextMeasurer {
  public:
    FontTextMeasurer(const FontFace& regular, const FontFace& bold)
        : regular_(regular), bold_(bold) {}
    Vec2 measure(const std::string& text, float fontSize, float maxWidth, bool wrap) override;
    Vec2 measureInFont(const std::string& font, const std::string& text, float fontSize,
                       float maxWidth, bool wrap) override;

  private:
    const FontFace& regular_;
    const FontFace& bold_;
};

// Whether a text's font names the bold face ("bold", in any case, anywhere in the name).
bool namesBoldFace(const std::string& font);

// Voices of audio sources (the music is the source that loops) and overlapping one-shots,
// mixed by AudioMixer.
class MixerAudioOutput : public AudioOutput {
  public:
    MixerAudioOutput(AudioMixer& mixer, AssetSource& assets) : mixer_(mixer), assets_(assets) {}
    std::optional<double> clipLength(const std::string& clip) override;
    void play(long voice, const std::string& clip, float volume, bool loop) override;
    void setVolume(long voice, float volume) override;
    void stop(long voice) override;
    void playOneShot(const std::string& clip, float volume) override;

  private:
    PcmClipPtr pcm(const std::string& clip);

    AudioMixer& mixer_;
    AssetSource& assets_;
    std::map<std::string, PcmClipPtr> clips_;
};

class WindowDisplay : public Display {
  public:
    // `scale` > 0 sets the content scale; 0 follows the window's drawable size over its size.
    explicit WindowDisplay(SDL_Window* window, float scale = 0) : window_(window), scale_(scale) {}
    Vec2 size() const override;
    float contentScale() const override;
    Vec2 desktopResolution() const override;
    void setResolution(int width, int height, bool fullscreen) override;
    bool fullscreen() const override;
    int orientation() const override { return orientation_; }
    void setOrientation(int orientation) override { orientation_ = orientation; }
    void setTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

  private:
    SDL_Window* window_;
    float scale_;
    int orientation_ = 3;
    int targetFrameRate_ = 60;
};

class AssetResources : public Resources {
  public:
    explicit AssetResources(AssetSource& assets) : assets_(assets) {}
    bool exists(const std::string& path) const override;

  private:
    AssetSource& assets_;
};

}  // namespace chessroom::platform::window
