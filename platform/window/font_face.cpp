/*
 * Turns UTF-8 into code points, and measures and wraps them with stb_truetype. load() fills the
 * font state that the metrics read; until it succeeds they fall back on fixed fractions of the
 * pixel size, so text can still be laid out. width() sums advance() over neighbouring characters,
 * and wrap() builds its lines from both. Characters the face lacks are measured as the '?' that
 * displayable() gives.
 */
#include "platform/window/font_face.h"

#include <stb/stb_truetype.h>

namespace chessroom::platform::window {

struct FontFace::Info {
    stbtt_fontinfo font{};
    int ascent = 0, descent = 0, lineGap = 0;
};

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    while (i < text.size()) {
        const unsigned char b = byte(i);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. In hex, for C3 A9: C3 & 1F is 3, and 3
        // << 6 | 29 gives E9, the code point of é.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok || c > 0x10FFFF) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so what follows a broken sequence is decoded afresh: C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

// Defined here because unique_ptr needs the complete Info to delete it, and the header only
// declares that type.
FontFace::FontFace() = default;
FontFace::~FontFace() = default;

std::string FontFace::load(const std::string& path) {
    core::SharedBytes bytes = core::sharedFileBytes(path);
    if (bytes == nullptr) return "cannot read the font " + path + "; install fonts-dejavu-core";
    auto info = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(bytes->data(), 0);
    if (bytes->size() < 12 || offset < 0 || !stbtt_InitFont(&info->font, bytes->data(), offset)) {
        info_ = nullptr;
        data_ = nullptr;
        return "the font " + path + " is not a TrueType file; reinstall fonts-dejavu-core";
    }
    stbtt_GetFontVMetrics(&info->font, &info->ascent, &info->descent, &info->lineGap);
    // stbtt_fontinfo points into these bytes rather than copying them, so data_ has to live as
    // long as info_.
    data_ = std::move(bytes);
    info_ = std::move(info);
    return "";
}

const std::vector<unsigned char>& FontFace::data() const {
    static const std::vector<unsigned char> none;
    return data_ ? *data_ : none;
}

float FontFace::scale(float px) const {
    return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, px) : 0.0f;
}

float FontFace::ascent(float px) const {
    return info_ ? info_->ascent * scale(px) : 0.8f * px;
}
float FontFace::descent(float px) const {
    // stb gives the descent as a negative number for a face that reaches below the baseline, hence
    // the minus sign.
    return info_ ? -info_->descent * scale(px) : 0.2f * px;
}
float FontFace::lineHeight(float px) const {
    return info_ ? (info_->ascent - info_->descent + info_->lineGap) * scale(px) : 1.2f * px;
}

char32_t FontFace::displayable(char32_t c) const {
    if (!info_) return c;
    // stb returns glyph index 0 for a character the face lacks.
    if (c == U' ' || stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) != 0) return c;
    return U'?';
}

float FontFace::advance(char32_t c, char32_t next, float px) const {
    if (!info_) return 0.5f * px;
    int adv = 0, lsb = 0;
    c = displayable(c);
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(c), &adv, &lsb);
    float a = static_cast<float>(adv);
    // A next of 0 means nothing follows, so no kerning is added.
    if (next != 0) {
        a += static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(c),
                                                              static_cast<int>(displayable(next))));
    }
    return a * scale(px);
}

float FontFace::width(std::u32string_view text, float px) const {
    float w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, px);
    }
    return w;
}

std::vector<TextLine> FontFace::wrap(std::u32string_view text, float px, float maxWidth) const {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(
            start, end == std::u32string_view::npos ? std::u32string_view::npos : end - start);
        // Greedy fill: take words while they fit; a word too long alone is cut by characters.
        std::u32string current;
        float currentWidth = 0;
        std::size_t i = 0;
        // Ends a line: trailing spaces are dropped and the width is measured again without them.
        auto flush = [&]() {
            while (!current.empty() && current.back() == U' ') current.pop_back();
            lines.push_back({current, width(current, px)});
            current.clear();
            currentWidth = 0;
        };
        // An empty paragraph still takes a line, so "a\n" gives two lines and empty text gives
        // one.
        if (paragraph.empty()) lines.push_back({});
        while (i < paragraph.size()) {
            std::size_t wordEnd = i;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != U' ') ++wordEnd;
            std::size_t spaceEnd = wordEnd;
            while (spaceEnd < paragraph.size() && paragraph[spaceEnd] == U' ') ++spaceEnd;
            std::u32string_view word = paragraph.substr(i, wordEnd - i);
            const float wordWidth = width(word, px);
            // currentWidth counts the spaces after the last word: with maxWidth 100, 65 so far and
            // a word of 40 make 105, so the word starts a new line.
            if (maxWidth > 0 && !current.empty() && currentWidth + wordWidth > maxWidth) flush();
            if (maxWidth > 0 && current.empty() && wordWidth > maxWidth) {
                for (char32_t c : word) {
                    const float cw = advance(c, 0, px);
                    // A character wider than maxWidth still gets a line to itself; without the
                    // empty check a blank line would be pushed before it.
                    if (!current.empty() && currentWidth + cw > maxWidth) flush();
                    current.push_back(c);
                    currentWidth += cw;
                }
            } else {
                current.append(word);
                // Measured as a whole, because adding the two widths would miss the kerning across
                // the join.
                currentWidth = width(current, px);
            }
            current.append(paragraph.substr(wordEnd, spaceEnd - wordEnd));
            currentWidth = width(current, px);
            i = spaceEnd;
        }
        // Whatever is left, such as the tail of a split word, becomes the paragraph's last line.
        if (!paragraph.empty()) flush();
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace chessroom::platform::window
