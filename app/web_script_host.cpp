/*
 * Routes each `print` item to a helper that builds one line of text, and leaves names it doesn't
 * know to GameScriptHost. Positions are found in the renderer's pixels and go through
 * web_.input().toCss() before they are printed. A square or control that can't be found sets
 * `error` and gives an empty text. The frame durations live in the caller's vector: the page's
 * frame function appends to it and frameTimesLine() empties it.
 */
#include "app/web_script_host.h"

#include <algorithm>
#include <cstdio>

#include "engine/bench_positions.h"
#include "engine/chess_engine.h"
#include "platform/rect_transform.h"
#include "platform/web/web_page.h"

namespace chessroom::app {
namespace {

constexpr int kDeepestLevel = 4;

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values, not their mean: {1, 2, 3, 4} gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

WebScriptHost::WebScriptHost(game::GameSession& session, platform::web::WebHost& web,
                             double fixedDt, std::vector<double>& frameMs)
    : GameScriptHost(session, fixedDt),
      session_(session),
      web_(web),
      step_(fixedDt),
      frameMs_(frameMs) {}

// Uses the fixed step, not the wall clock: at 1/60 s, 60 calls are one second of game time however
// long they take. The result is dropped because the page's frame function asks quitRequested()
// itself after a script frame.
void WebScriptHost::runFrame() {
    web_.frame(session_.runtime(), step_);
}

std::string WebScriptHost::printLine(const std::string& what, const std::string& argument,
                                     std::string& error) {
    if (what == "square") return squareLine(argument, false, error);
    if (what == "tappoint") return squareLine(argument, true, error);
    if (what == "control") return controlLine(argument, error);
    if (what == "frametimes") return frameTimesLine();
    // The page's layout in CSS pixels, the size a finger meets.
    if (what == "layout") {
        if (!argument.empty()) error = "print layout takes no argument";
        return layoutText(session_.runtime().display().contentScale());
    }
    if (what == "touch") {
        if (!argument.empty()) error = "print touch takes no argument";
        return touchText(session_.runtime().display().contentScale());
    }
    if (what == "realtime") {
        char line[48];
        std::snprintf(line, sizeof line, "realtime %.3f", session_.runtime().clock().realTime());
        return line;
    }
    if (what == "searchtime") return searchTimeLine();
    if (what == "memory") return memoryLine();
    return GameScriptHost::printLine(what, argument, error);
}

std::string WebScriptHost::memoryLine() {
    // A WebAssembly memory only grows, and the allocator's heap in it never gives back what
    // it once took: its top is the most the page has needed, and what a phone keeps for it.
    const platform::web::MemoryFigures memory = platform::web::memoryFigures();
    char line[128];
    std::snprintf(line, sizeof line, "memory wasm_mib=%.1f heap_top_mib=%.1f in_use_mib=%.1f",
                  memory.wasmMiB, memory.heapTopMiB, memory.inUseMiB);
    return line;
}

std::string WebScriptHost::squareLine(const std::string& square, bool forTap,
                                      std::string& error) const {
    // A finger meaning a square taps the piece's body where one stands (a near piece's body
    // hides the square behind it in 3D), else the square's centre.
    platform::Vec2 pixels;
    // Both lookups fill `pixels` and answer false on failure, so `pixels` is read only past this
    // check.
    if (!(forTap ? tapPointFor(square, pixels) : squareScreenPoint(square, pixels))) {
        error = "print square needs a square on screen (print square e2)";
        return "";
    }
    const platform::Vec2 css = web_.input().toCss(pixels);
    char line[96];
    std::snprintf(line, sizeof line, "square %s %.1f %.1f", square.c_str(), css.x, css.y);
    return line;
}

std::string WebScriptHost::controlLine(const std::string& path, std::string& error) const {
    platform::Node* node = session_.runtime().scene().find(path);
    auto* rect = node ? node->get<platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        error = "print control needs the scene path of a control (no rectangle at '" + path + "')";
        return "";
    }
    // The centre is worked out before the conversion: x 100 and width 40 give 120, which toCss()
    // then turns into page units. A hidden control is still answered, with active=false.
    const platform::Rect r = rect->screenRect();
    const platform::Vec2 css = web_.input().toCss({r.x + r.width / 2, r.y + r.height / 2});
    char line[64];
    std::snprintf(line, sizeof line, " %.1f %.1f active=%s", css.x, css.y,
                  node->activeInHierarchy() ? "true" : "false");
    // The path is joined outside the fixed buffer, so a long one isn't cut off.
    return "control " + path + line;
}

std::string WebScriptHost::frameTimesLine() {
    // Copying and then clearing starts a new span for the next print. When a script prints this,
    // the frame it runs in is not included yet: its duration is appended only after the script has
    // advanced.
    std::vector<double> sorted = frameMs_;
    frameMs_.clear();
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        // The index is rounded down: with 10 frames, p95 is 0.95 * 9 = 8.55, so index 8, the ninth
        // smallest. The empty check must come first, because size() - 1 wraps round at zero.
        return sorted.empty() ? 0.0 : sorted[static_cast<std::size_t>(share * (sorted.size() - 1))];
    };
    char line[160];
    std::snprintf(line, sizeof line,
                  "frametimes %zu frames, median %.2f ms, p95 %.2f ms, max %.2f ms", sorted.size(),
                  at(0.5), at(0.95), sorted.empty() ? 0.0 : sorted.back());
    return line;
}

std::string WebScriptHost::searchTimeLine() {
    // The engine benchmarks' suite, timed as they time it natively: per position the fastest
    // of three searches, then the median and the worst over the suite.
    Mirelk::Chess::Engine::ChessEngine engine;
    std::vector<double> ms;
    double worst = 0;
    const char* worstName = "";
    // Runs in one go and holds the page until both suites are done. The worst is the largest of
    // the per-position bests, so one slow search out of three doesn't count; on a tie the earlier
    // position keeps the name.
    const auto timeSuite = [&](const auto& suite) {
        for (const bench::BenchPosition& p : suite) {
            double best = 1e9;
            for (int i = 0; i < 3; ++i) {
                const double start = platform::web::pageMilliseconds();
                engine.GetNextMove(p.fen, std::nullopt, kDeepestLevel);
                best = std::min(best, platform::web::pageMilliseconds() - start);
            }
            ms.push_back(best);
            if (best > worst) {
                worst = best;
                worstName = p.name;
            }
        }
    };
    timeSuite(bench::kMiddlegames);
    timeSuite(bench::kEndgames);
    char line[200];
    std::snprintf(line, sizeof line,
                  "searchtime level %d, %zu positions, median %.2f ms, worst %.1f ms (%s)",
                  kDeepestLevel, ms.size(), median(ms), worst, worstName);
    return line;
}

}  // namespace chessroom::app
