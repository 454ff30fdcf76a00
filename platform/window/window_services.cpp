/*
 * Answers the runtime's requests for text sizes, sounds and resources from loaded fonts, a mixer
 * and the asset source. Both text measurements share one routine once the face is chosen. Playing
 * a sound or asking its length first goes through a clip cache filled on first use. The fonts,
 * mixer and assets are held by reference, so they must outlive these objects.
 */
#include "platform/window/window_services.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace chessroom::platform::window {

namespace {

Vec2 measureWith(const FontFace& face, const std::string& text, float fontSize, float maxWidth,
                 bool wrap) {
    // Written as a negated comparison so that a NaN size also measures as zero.
    if (text.empty() || !(fontSize > 0)) return {0, 0};
    const auto lines = face.wrap(decodeUtf8(text), fontSize, wrap ? maxWidth : 0);
    float width = 0;
    for (const TextLine& line : lines) width = std::max(width, line.width);
    // Three lines at a line height of 20 measure 60 high.
    return {width, static_cast<float>(lines.size()) * face.lineHeight(fontSize)};
}

}  // namespace

bool namesBoldFace(const std::string& font) {
    constexpr std::string_view kBold = "bold";
    const auto same = [](char a, char b) {
        // The cast is needed because tolower is undefined for negative char values; only the
        // font's side is lowered, so kBold must stay lower case.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    };
    return std::search(font.begin(), font.end(), kBold.begin(), kBold.end(), same) != font.end();
}

Vec2 FontTextMeasurer::measure(const std::string& text, float fontSize, float maxWidth, bool wrap) {
    return measureWith(regular_, text, fontSize, maxWidth, wrap);
}

Vec2 FontTextMeasurer::measureInFont(const std::string& font, const std::string& text,
                                     float fontSize, float maxWidth, bool wrap) {
    return measureWith(namesBoldFace(font) ? bold_ : regular_, text, fontSize, maxWidth, wrap);
}

PcmClipPtr MixerAudioOutput::pcm(const std::string& clip) {
    auto it = clips_.find(clip);
    if (it != clips_.end()) return it->second;
    PcmClipPtr result;
    if (const assets::AudioClip* data = assets_.clip(clip)) {
        auto converted = std::make_shared<PcmClip>();
        converted->samples = data->samples;
        converted->channels = data->channels;
        converted->sampleRate = data->sampleRate;
        if (validClip(*converted)) result = converted;
        // The music alone is about 12 MiB; one copy of it is enough.
        if (result) assets_.clipCopied(clip);
    }
    // A failed lookup is stored as null too, so a missing or invalid clip is not tried again.
    clips_.emplace(clip, result);
    return result;
}

std::optional<double> MixerAudioOutput::clipLength(const std::string& clip) {
    const PcmClipPtr p = pcm(clip);
    if (!p) return std::nullopt;
    return static_cast<double>(p->frames()) / p->sampleRate;
}

void MixerAudioOutput::play(long voice, const std::string& clip, float volume, bool loop) {
    // Negative voices become 0 here, in setVolume and in stop, so a given id reaches the same
    // mixer voice in all three.
    mixer_.play(std::max(voice, 0L), pcm(clip), volume, loop);
}

void MixerAudioOutput::setVolume(long voice, float volume) {
    mixer_.setVolume(std::max(voice, 0L), volume);
}

void MixerAudioOutput::stop(long voice) {
    mixer_.stop(std::max(voice, 0L));
}

void MixerAudioOutput::playOneShot(const std::string& clip, float volume) {
    mixer_.play(AudioMixer::kOneShot, pcm(clip), volume, false);
}

bool AssetResources::exists(const std::string& path) const {
    return assets_.image(path) != nullptr || assets_.mesh(path) != nullptr ||
           assets_.clip(path) != nullptr;
}

}  // namespace chessroom::platform::window
