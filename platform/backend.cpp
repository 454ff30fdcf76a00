/*
 * Counts frames and logs sounds instead of producing them, so a run can be checked without a
 * window or a sound device. In a frame, the enabled cameras are taken in depth order; for each,
 * the components on the nodes it draws are called first, then the counters go up. Audio calls
 * append text lines to one event list in call order, while text sizes come from fixed metrics.
 */
#include "platform/backend.h"

#include <algorithm>
#include <cstdio>

#include "platform/camera.h"
#include "platform/render_components.h"
#include "platform/scene.h"

namespace chessroom::platform {

void notifyWillRender(Scene& scene, Camera& camera) {
    for (MeshRenderer* mr : scene.all<MeshRenderer>()) {
        if (!mr->activeAndEnabled()) continue;
        Node* n = mr->node();
        if (!camera.cullingMask.contains(n->layer())) continue;
        // Snapshot: a callback may add components.
        for (Component* c : n->components()) {
            if (c->activeAndEnabled()) c->onWillRenderObject(camera);
        }
    }
}

namespace {

std::vector<Camera*> camerasByDepth(Scene& scene) {
    std::vector<Camera*> cams;
    for (Camera* c : scene.all<Camera>()) {
        if (c->activeAndEnabled()) cams.push_back(c);
    }
    // The sort is stable, so cameras of equal depth keep the order the scene lists them in.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

}  // namespace

void HeadlessRenderer::renderFrame(Scene& scene) {
    ++frames_;
    for (Camera* c : camerasByDepth(scene)) {
        // The camera list is gathered before any callback runs, so a callback for an earlier
        // camera may have destroyed this one.
        if (c->destroyed()) continue;
        notifyWillRender(scene, *c);
        ++cameras_;
        if (c->targetTexture) ++c->targetTexture->renderCount;
    }
}

// Unlike renderFrame, this runs no onWillRenderObject callbacks, so calling it from inside such a
// callback starts no further round of them.
void HeadlessRenderer::renderCamera(Scene&, Camera& camera) {
    ++cameras_;
    if (camera.targetTexture) ++camera.targetTexture->renderCount;
}

std::optional<double> HeadlessAudio::clipLength(const std::string& clip) {
    auto it = lengths_.find(clip);
    // An entry may itself hold nullopt, which marks the clip as missing; only clips without an
    // entry get defaultLength.
    if (it != lengths_.end()) return it->second;
    return defaultLength;
}

namespace {

std::string volumeText(float v) {
    // %g drops trailing zeros, so events read "1" or "0.75" rather than "0.750000".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

void HeadlessAudio::play(long voice, const std::string& clip, float volume, bool loop) {
    events_.push_back("play " + std::to_string(voice) + " " + clip + " " + volumeText(volume) +
                      (loop ? " loop" : ""));
}

void HeadlessAudio::setVolume(long voice, float volume) {
    events_.push_back("volume " + std::to_string(voice) + " " + volumeText(volume));
}

void HeadlessAudio::stop(long voice) {
    events_.push_back("stop " + std::to_string(voice));
}

void HeadlessAudio::playOneShot(const std::string& clip, float volume) {
    events_.push_back("oneshot " + clip + " " + volumeText(volume));
}

void HeadlessAudio::setClipLength(const std::string& clip, std::optional<double> seconds) {
    lengths_[clip] = seconds;
}

// For "ab cd" at font size 20 and maxWidth 40, each word is 20 wide; joined they need 20 + 10 + 20
// = 50, so the text wraps and the result is {20, 48}.
Vec2 FixedTextMeasurer::measure(const std::string& text, float fontSize, float maxWidth,
                                bool wrap) {
    const float advance = kAdvance * fontSize;
    const float lineHeight = kLineHeight * fontSize;
    if (text.empty()) return {0, 0};
    // Split into lines at "\n"; count code points (bytes that are not UTF-8 continuations).
    // With wrapping, fill each line greedily word by word; a word longer than the width
    //    takes a line of its own (it overflows, as it would on screen).
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        auto width = [&](std::string_view s) {
            float n = 0;
            for (unsigned char c : s) {
                if ((c & 0xC0) != 0x80) n += 1;
            }
            return n * advance;
        };
        if (!wrap || maxWidth <= 0) {
            widest = std::max(widest, width(line));
            ++lines;
        } else {
            float cur = 0;
            // Starts at 1 so that an empty line still takes up its height.
            int count = 1;
            size_t p = 0;
            while (p < line.size()) {
                size_t q = line.find(' ', p);
                if (q == std::string_view::npos) q = line.size();
                float w = width(line.substr(p, q - p));
                // The blank's advance is added only after something with width, so leading blanks
                // add nothing.
                float withSpace = cur > 0 ? cur + advance + w : w;
                if (cur > 0 && withSpace > maxWidth) {
                    widest = std::max(widest, cur);
                    ++count;
                    cur = w;
                } else {
                    cur = withSpace;
                }
                p = q + 1;
            }
            widest = std::max(widest, cur);
            lines += count;
        }
        // A text ending in "\n" goes round once more with an empty line, so "a\n" counts two
        // lines.
        if (end == text.size()) break;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight};
}

void HeadlessDisplay::setResolution(int width, int height, bool fullscreen) {
    // A size that is not positive keeps the old one, but the fullscreen flag is still applied.
    if (width > 0 && height > 0) size_ = {static_cast<float>(width), static_cast<float>(height)};
    fullscreen_ = fullscreen;
}

bool HeadlessResources::exists(const std::string& path) const {
    // The first add() ends the accept-everything mode: from then on only added paths exist.
    return paths_.empty() || paths_.count(path) != 0;
}

}  // namespace chessroom::platform
