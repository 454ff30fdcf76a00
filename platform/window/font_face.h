// A TrueType face loaded with stb_truetype: vertical metrics, advances with kerning, and
// word wrapping. Pure CPU work, so text can be measured and laid out without a GL context.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_file.h"

namespace chessroom::platform::window {

// The two faces of the UI.
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Decodes UTF-8; malformed bytes become U+FFFD, never a read past the end.
std::u32string decodeUtf8(std::string_view text);

struct TextLine {
    std::u32string text;
    float width = 0;  // pixels at the size it was laid out for
};

class FontFace {
  public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Returns "" or what went wrong (missing file: install fonts-dejavu-core).
    std::string load(const std::string& path);
    bool loaded() const { return info_ != nullptr; }
    // The file's bytes (empty when not loaded).
    const std::vector<unsigned char>& data() const;

    // Metrics in pixels for a font size in pixels (the EM height, as UI toolkits use it).
    float ascent(float px) const;
    float descent(float px) const;  // positive, below the baseline
    float lineHeight(float px) const;
    // Advance of `c` followed by `next` (kerning), in pixels.
    float advance(char32_t c, char32_t next, float px) const;
    float width(std::u32string_view text, float px) const;

    // Breaks at '\n' and, when maxWidth > 0, between words so that no line is wider than
    // maxWidth (a single word wider than that is split by characters).
    std::vector<TextLine> wrap(std::u32string_view text, float px, float maxWidth) const;

    // The glyph drawn for `c`: itself when the face has it, else '?'.
    char32_t displayable(char32_t c) const;

  private:
    float scale(float px) const;

    core::SharedBytes data_;  // the same bytes as every other reader of the file
    struct Info;
    std::unique_ptr<Info> info_;
};

}  // namespace chessroom::platform::window
