// The window's two UI faces, for tests that measure the game's texts as the window draws them
// (a text too wide for its control is then seen headless).
#pragma once

#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/window/font_face.h"
#include "platform/window/window_services.h"

namespace chessroom::testing {

class WindowFonts {
  public:
    // "" once both faces are read, else why not (the caller skips: nothing can be measured).
    std::string load() {
        for (auto [face, path] : {std::pair{&regular_, platform::window::kRegularFontPath},
                                  {&bold_, platform::window::kBoldFontPath}})
            if (const std::string error = face->load(path); !error.empty())
                return "the UI's fonts are missing, texts cannot be measured: " + error;
        return "";
    }
    // The runtime measures its texts in these faces from now on.
    void measureTextsOf(platform::Runtime& runtime) {
        runtime.setTextMeasurer(
            std::make_unique<platform::window::FontTextMeasurer>(regular_, bold_));
    }
    const platform::window::FontFace& regular() const { return regular_; }

  private:
    platform::window::FontFace regular_, bold_;
};

}  // namespace chessroom::testing
