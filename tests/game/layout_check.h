// Reading and judging the `print layout` report: the screen shapes the game must serve, the
// parsed rectangles of the squares and controls, and the faults of one view (a square off
// the screen, too small to tap, or met by a control).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "game/game_session.h"

namespace chessroom::testing {

struct ScreenShape {
    const char* name;
    int width, height;
};

// Phones, tablets and desktops, portrait and landscape.
inline constexpr ScreenShape kScreenShapes[] = {
    {"phone_720x1280", 720, 1280},     {"phone_1080x2400", 1080, 2400},
    {"tablet_1024x768", 1024, 768},    {"tablet_1536x2048", 1536, 2048},
    {"tablet_2048x1536", 2048, 1536},  {"desktop_1280x720", 1280, 720},
    {"desktop_1920x1080", 1920, 1080},
};

// The session the layout tests judge: seed 5 on a screen of `shape`'s size.
inline game::GameSessionConfig layoutSessionConfig(const ScreenShape& shape) {
    game::GameSessionConfig config;
    config.seed = 5;
    config.screenWidth = static_cast<float>(shape.width);
    config.screenHeight = static_cast<float>(shape.height);
    return config;
}

// The smallest square side a finger hits reliably: 44 px on a 720 px wide phone, scaled with
// the shorter side of the screen.
inline float minimumSquarePixels(int width, int height) {
    return 44.0f * static_cast<float>(std::min(width, height)) / 720.0f;
}

struct Box {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool meets(const Box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct Layout {
    std::vector<Box> squares, controls, pieces;
};

// Parses the lines of `print layout`; lines of other prints are skipped.
inline Layout parseLayout(const std::vector<std::string>& lines) {
    Layout layout;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Box b;
        std::string first;
        in >> first;
        const bool control = first == "control", piece = first == "piece";
        if (control || piece)
            in >> b.name;
        else
            b.name = first;
        if (!(in >> b.x >> b.y >> b.w >> b.h)) continue;
        if (control)
            layout.controls.push_back(b);
        else if (piece)
            layout.pieces.push_back(b);
        else if (b.name.size() == 2 && b.name[0] >= 'a' && b.name[0] <= 'h' && b.name[1] >= '1' &&
                 b.name[1] <= '8')
            layout.squares.push_back(b);
    }
    return layout;
}

// Whether two rectangles share more than the pixel that rounding outwards can add.
inline bool overlapsBeyondRounding(const Box& a, const Box& b) {
    const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

// Every fault of one view, one line each; empty when the board is fully usable.
inline std::vector<std::string> layoutFaults(const Layout& layout, int width, int height) {
    std::vector<std::string> faults;
    if (layout.squares.size() != 64)
        faults.push_back(std::to_string(layout.squares.size()) + " squares reported, not 64");
    const float minimum = minimumSquarePixels(width, height);
    for (const Box& s : layout.squares) {
        const std::string where = s.name + " at " + std::to_string(s.x) + "," +
                                  std::to_string(s.y) + " " + std::to_string(s.w) + "x" +
                                  std::to_string(s.h);
        if (s.x < 0 || s.y < 0 || s.x + s.w > width || s.y + s.h > height)
            faults.push_back(where + " leaves the screen");
        if (static_cast<float>(std::min(s.w, s.h)) < minimum)
            faults.push_back(where + " is smaller than " + std::to_string(minimum) + " px");
        for (const Box& c : layout.controls)
            if (c.meets(s)) faults.push_back(where + " is covered by " + c.name);
    }
    // A piece's body (its head above the square behind) stays clear of the controls too.
    for (const Box& p : layout.pieces)
        for (const Box& c : layout.controls)
            if (overlapsBeyondRounding(p, c))
                faults.push_back(p.name + " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                 " is covered by " + c.name);
    return faults;
}

// Whether `inner` lies within `outer`, give or take the pixel of rounding outwards.
inline bool holds(const Box& outer, const Box& inner) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.w <= outer.x + outer.w + 1 && inner.y + inner.h <= outer.y + outer.h + 1;
}

// The faults of a screen's controls, one line each: a control or card that leaves the
// screen, and two that meet where neither holds the other (a button on its card is fine; a
// button half over another, or a text over a card's edge, is not).
inline std::vector<std::string> controlFaults(const Layout& layout, int width, int height) {
    std::vector<std::string> faults;
    auto where = [](const Box& b) {
        return b.name + " at " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
               std::to_string(b.w) + "x" + std::to_string(b.h);
    };
    const std::vector<Box>& c = layout.controls;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c[i].x < 0 || c[i].y < 0 || c[i].x + c[i].w > width || c[i].y + c[i].h > height)
            faults.push_back(where(c[i]) + " leaves the screen");
        for (std::size_t j = i + 1; j < c.size(); ++j)
            if (overlapsBeyondRounding(c[i], c[j]) && !holds(c[i], c[j]) && !holds(c[j], c[i]))
                faults.push_back(where(c[i]) + " meets " + where(c[j]));
    }
    return faults;
}

// The lines of `print overflow`: one per text that does not fit.
inline std::vector<std::string> overflowLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind("overflow ", 0) == 0) out.push_back(line);
    return out;
}

inline std::string joined(const std::vector<std::string>& lines, std::size_t limit = 12) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < limit; ++i) text += lines[i] + "\n";
    if (lines.size() > limit) text += "... and " + std::to_string(lines.size() - limit) + " more\n";
    return text;
}

// Plays `script` on `host` (a failure is a test failure) and answers its printed lines.
inline std::vector<std::string> scriptLines(app::ScriptHost& host, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    app::ScriptRunner runner(host);
    const app::ScriptResult r = runner.run(in, out);
    EXPECT_TRUE(r.ok) << r.error;
    std::vector<std::string> lines;
    std::istringstream split(out.str());
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    return lines;
}

}  // namespace chessroom::testing
