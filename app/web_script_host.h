// The play-script host of the browser build: the same commands as the desktop, each frame
// drawn on the page's canvas with the page's input, plus `print` items for the browser
// tests: `print square SQ` (where a square is on the page, in CSS pixels from the top left),
// `print control PATH` (the centre of a control there, and whether it is shown),
// `print tappoint SQ` (where a finger taps to mean that square, as the desktop's `tap` aims),
// `print realtime` (the runtime's real clock: seconds the frames have stepped),
// `print frametimes` (the frame function's time since the last such print),
// `print searchtime` (the engine's deepest level timed on the engine benchmarks' suite) and
// `print memory` (the WebAssembly memory, the top of the heap in it, what is allocated now).
#pragma once

#include <vector>

#include "app/script_host.h"
#include "platform/web/web_host.h"

namespace chessroom::app {

class WebScriptHost : public GameScriptHost {
  public:
    // `frameMs` collects the durations of the page's frame function (kept by the caller).
    WebScriptHost(game::GameSession& session, platform::web::WebHost& web, double fixedDt,
                  std::vector<double>& frameMs);

    void runFrame() override;
    std::string printLine(const std::string& what, const std::string& argument,
                          std::string& error) override;

  private:
    std::string squareLine(const std::string& square, bool forTap, std::string& error) const;
    std::string controlLine(const std::string& path, std::string& error) const;
    std::string frameTimesLine();
    static std::string searchTimeLine();
    static std::string memoryLine();

    game::GameSession& session_;
    platform::web::WebHost& web_;
    double step_;
    std::vector<double>& frameMs_;
};

}  // namespace chessroom::app
