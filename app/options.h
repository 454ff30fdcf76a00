// Command-line options of the chessroom program.
#pragma once

#include <optional>
#include <string>

namespace chessroom::app {

struct AppOptions {
    bool headless = false;         // --headless: no window, the scene runs frame by frame
    std::string prefsPath;         // --prefs FILE: the preferences file (default: XDG data dir)
    std::optional<unsigned> seed;  // --seed N: seeds every random generator of the run
    double fixedDt = 1.0 / 60.0;   // --fixed-dt SECONDS: the frame step of the headless mode
    std::string scriptPath;        // --script FILE: commands to run, one per line
    int width = 1280;              // --width W
    int height = 720;              // --height H
    float displayScale = 0;        // --display-scale S: pixels per layout point; 0 = chosen
    std::optional<long> frames;    // --frames N: run N frames, then exit
    std::string screenshotPath;    // --screenshot FILE: save the last frame as a PNG
    bool stats = false;            // --stats: print frame time figures on exit
    bool unthrottled = false;      // --unthrottled: no frame pacing, for measurement
    std::string demo;              // --demo VIEW: the renderer's demo room (menu, game, top, pause)
    float renderScale = 0;         // --render-scale S: 3D view at S of the screen; 0 = chosen
    int ambientFrameRate = -1;     // --ambient-fps N: the menu's sway drawn N times a second
    std::string pgnPath;           // --pgn FILE: opens a game of this PGN file
    int gameNumber = 1;            // --game N: which game of the PGN file (1 = the first)
    std::string fenText;           // --fen TEXT: opens this position
    bool friendPlays = false;      // --friend: an opened game goes on between two people
    bool help = false;             // --help: print what the options do, then exit
    bool version = false;          // --version: print the program's name and version, then exit
};

struct ParseResult {
    bool ok = false;
    std::string error;  // what was wrong and what to do, when !ok
    AppOptions options;
};

ParseResult parseOptions(int argc, const char* const* argv);
std::string usageText();
// The --help text: the usage line, then one line per option.
std::string helpText();
// "Chess Room VERSION", the --version text.
std::string versionText();

}  // namespace chessroom::app
