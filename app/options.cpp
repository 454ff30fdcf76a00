/*
 * Turns the command line into a ParseResult. parseOptions goes through the arguments once, from
 * left to right; each branch checks and stores its value, and the first one it cannot accept ends
 * the reading with an error text. Nothing is printed here: the caller picks the usage, help or
 * version text. Those texts repeat ranges and defaults by hand, so a limit changed in parseOptions
 * has to be changed there too.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace chessroom::app {
namespace {

// The whole text must be the number: "12x" and an empty text are refused by both branches. `out`
// may have been written although the answer is false, so callers must go by the answer.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        // strtod needs a terminated string, which a string_view does not promise, hence the copy.
        // It also accepts "nan" and "inf", which the callers' range checks turn away.
        std::string s(text);
        out = static_cast<T>(std::strtod(s.c_str(), &end));
        return !s.empty() && end == s.c_str() + s.size();
    } else {
        // from_chars skips no blanks, takes no plus sign and reports a number too large for T
        // through ec. An unsigned T takes no minus sign, so "--seed -1" is refused.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}

}  // namespace

std::string usageText() {
    return "usage: chessroom [--headless] [--prefs FILE] [--seed N] [--fixed-dt SECONDS]\n"
           "                 [--script FILE] [--width W] [--height H] [--frames N]\n"
           "                 [--display-scale S] [--screenshot FILE] [--stats] [--unthrottled]\n"
           "                 [--demo menu|game|top|pause] [--render-scale S] [--ambient-fps N]\n"
           "                 [--pgn FILE [--game N] | --fen TEXT] [--friend]\n"
           "                 [--help] [--version]\n";
}

std::string helpText() {
    // The usage lines come first, so a new option needs its place in usageText as well as a line
    // here.
    return usageText() +
           "\nA 3D chess game: play the computer at four levels, or a friend on the same device.\n"
           "\n"
           "  --width W --height H   window size in pixels (default 1280x720)\n"
           "  --display-scale S      pixels per point of the layout, from 0.5 to 4 (a phone's\n"
           "                         device pixel ratio; default: the window's, 1 headless)\n"
           "  --prefs FILE           the preferences file (default:\n"
           "                         $XDG_DATA_HOME/chessroom/prefs.json)\n"
           "  --seed N               seeds every random choice, for a repeatable game\n"
           "  --script FILE          plays a script of commands (see the README)\n"
           "  --headless             no window: runs the scene frame by frame\n"
           "  --fixed-dt SECONDS     the frame step of the headless mode\n"
           "  --frames N             runs N frames, then exits\n"
           "  --screenshot FILE      saves the last frame as a PNG\n"
           "  --stats                prints frame time figures on exit\n"
           "  --unthrottled          no frame pacing (for measurement)\n"
           "  --demo VIEW            the renderer's demo room: menu, game, top or pause\n"
           "  --render-scale S       draws the 3D view at S (0.25 to 1) of the window's size\n"
           "                         under a sharp UI (default: 0.5 on a software renderer)\n"
           "  --ambient-fps N        draws the main menu's slow camera sway at most N times a\n"
           "                         second, 0 = every frame (default: 30 on a software\n"
           "                         renderer, every frame on a GPU)\n"
           "  --pgn FILE             opens a game of a PGN file at its last position\n"
           "  --game N               which game of the PGN file (default: the first)\n"
           "  --fen TEXT             opens a position given as FEN text\n"
           "  --friend               an opened game goes on between two people (default:\n"
           "                         against the computer, the human to move)\n"
           "  --help, --version      this text; the program's version\n";
}

std::string versionText() {
    // Starts from a std::string because + cannot join two plain character strings.
    return std::string("Chess Room ") + CHESSROOM_VERSION + "\n";
}

ParseResult parseOptions(int argc, const char* const* argv) {
    ParseResult r;
    AppOptions& o = r.options;
    // Returns a copy of r in which the options read before the error remain, so `ok` has to be
    // looked at before they are used.
    auto fail = [&r](std::string message) {
        r.ok = false;
        r.error = std::move(message);
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i on, so the loop does not read the value as an option. The next argument is taken
        // as it stands, even with leading dashes; false means there was none.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Reading goes on, so a bad option after --help still gives an error instead of the
            // help text.
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--unthrottled") {
            o.unthrottled = true;
        } else if (arg == "--prefs" || arg == "--script" || arg == "--screenshot") {
            if (!value(v)) return fail(std::string(arg) + " needs a file name");
            std::string& target = arg == "--prefs"    ? o.prefsPath
                                  : arg == "--script" ? o.scriptPath
                                                      : o.screenshotPath;
            target = std::string(v);
        } else if (arg == "--pgn") {
            if (!value(v)) return fail("--pgn needs the name of a PGN file");
            o.pgnPath = std::string(v);
        } else if (arg == "--fen") {
            if (!value(v)) return fail("--fen needs a position in FEN, in quotes");
            o.fenText = std::string(v);
        } else if (arg == "--game") {
            // value() must run first, since it fills v for parseNumber; the || chain keeps that
            // order and stops at the first failure.
            if (!value(v) || !parseNumber(v, o.gameNumber) || o.gameNumber < 1)
                return fail("--game needs the number of a game in the file, from 1");
        } else if (arg == "--friend") {
            o.friendPlays = true;
        } else if (arg == "--demo") {
            if (!value(v) || (v != "menu" && v != "game" && v != "top" && v != "pause"))
                return fail("--demo needs a view: menu, game, top or pause");
            o.demo = std::string(v);
        } else if (arg == "--seed") {
            // Read into a local, so o.seed is set only by a valid number. Zero is a seed like any
            // other: runHeadless asks whether one is set, not what it is.
            unsigned n = 0;
            if (!value(v) || !parseNumber(v, n)) return fail("--seed needs a whole number");
            o.seed = n;
        } else if (arg == "--fixed-dt") {
            double dt = 0;
            // The wanted range is negated as a whole because NaN fails every comparison: testing
            // dt <= 0 || dt > 1 would let it through.
            if (!value(v) || !parseNumber(v, dt) || !(dt > 0 && dt <= 1))
                return fail("--fixed-dt needs a number of seconds above 0 and at most 1");
            o.fixedDt = dt;
        } else if (arg == "--render-scale") {
            float scale = 0;
            if (!value(v) || !parseNumber(v, scale) || !(scale >= 0.25f && scale <= 1))
                return fail("--render-scale needs a fraction from 0.25 to 1 (1 = full size)");
            o.renderScale = scale;
        } else if (arg == "--ambient-fps") {
            int fps = 0;
            if (!value(v) || !parseNumber(v, fps) || fps < 0 || fps > 240)
                return fail("--ambient-fps needs frames a second from 0 to 240 (0 = every frame)");
            o.ambientFrameRate = fps;
        } else if (arg == "--display-scale") {
            float scale = 0;
            if (!value(v) || !parseNumber(v, scale) || !(scale >= 0.5f && scale <= 4))
                return fail("--display-scale needs pixels per point from 0.5 to 4 (3 = a phone)");
            // An accepted scale is at least 0.5, so runHeadless, which takes only scales above 0,
            // uses it.
            o.displayScale = scale;
        } else if (arg == "--width" || arg == "--height") {
            int n = 0;
            // Both limits are themselves accepted, and the two options share this check, so the
            // message names the one that was given.
            if (!value(v) || !parseNumber(v, n) || n < 64 || n > 8192)
                return fail(std::string(arg) + " needs a size in pixels from 64 to 8192");
            (arg == "--width" ? o.width : o.height) = n;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v) || !parseNumber(v, n) || n < 1)
                return fail("--frames needs a whole number of at least 1");
            o.frames = n;
        } else {
            // A bare word ends here too, since there are no arguments without an option name.
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    // Asked after the loop, so the order of the two options does not matter. An empty text counts
    // as not given, as it does in openingFrom.
    if (!o.pgnPath.empty() && !o.fenText.empty())
        return fail("--pgn and --fen each open a game: give one of them");
    r.ok = true;
    return r;
}

}  // namespace chessroom::app
