// The layers of the source tree, checked from the include lines of every source file: each
// folder includes only its own headers and those of the layers below it, and the outside
// libraries that tie code to a window, a browser or a server stay in the one folder that owns
// them. A violation names the file, the line and the rule, so the fix is plain.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chessroom {
namespace {

namespace fs = std::filesystem;

// The project's folders and the folders each may include from (itself always). A folder
// with a slash is a sub-layer: it is matched before its parent, and its parent may not
// include it.
struct Layer {
    std::string_view folder;
    std::vector<std::string_view> mayInclude;
};

const std::vector<Layer>& layers() {
    static const std::vector<Layer> table{
        {"core", {}},
        {"rules", {"core"}},
        {"engine", {"core"}},
        {"assets", {"core"}},
        {"platform/window", {"core", "platform", "assets"}},
        {"platform/web", {"core", "platform", "platform/window", "assets"}},
        {"platform", {"core"}},
        {"ui", {"core", "platform"}},
        {"online", {"core", "platform"}},
        {"game", {"core", "rules", "engine", "platform", "ui", "online"}},
        {"scores", {"core", "online"}},
        {"app",
         {"core", "rules", "engine", "assets", "platform", "platform/window", "platform/web", "ui",
          "online", "game"}},
        {"tools", {"core", "rules", "engine", "assets"}},
    };
    return table;
}

// Outside headers (by the start of their path) and the only folders (or files) that may
// include them.
struct OutsideLibrary {
    std::string_view headerPrefix;
    std::vector<std::string_view> allowedIn;
};

const std::vector<OutsideLibrary>& outsideLibraries() {
    static const std::vector<OutsideLibrary> table{
        {"SDL", {"platform/window"}},     {"epoxy/", {"platform/window"}},
        {"GL/", {"platform/window"}},     {"GLES", {"platform/window", "platform/web"}},
        {"emscripten", {"platform/web"}}, {"curl/", {"platform/curl_http_client.cpp"}},
        {"httplib.h", {"scores"}},        {"boost/", {"scores"}},
        {"sqlite3.h", {"scores"}},        {"libpq-fe.h", {"scores"}},
    };
    return table;
}

fs::path sourceRoot() {
    return fs::path(CHESSROOM_TEST_DATA_DIR).parent_path().parent_path();
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A path is inside a folder when it is the folder or starts with "folder/".
bool inside(std::string_view path, std::string_view folder) {
    return path == folder ||
           (startsWith(path, folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// The most specific layer a project path belongs to, or nullptr outside every layer.
const Layer* layerOf(std::string_view path) {
    const Layer* best = nullptr;
    for (const Layer& layer : layers())
        if (inside(path, layer.folder) && (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

struct IncludeLine {
    int line;
    bool quoted;  // "..." (a project header) or <...> (an outside one)
    std::string header;
};

// The include line's header and its kind, or nothing for any other line.
std::optional<IncludeLine> includeIn(std::string_view text, int number) {
    const auto skipBlanks = [&] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    };
    skipBlanks();
    if (!startsWith(text, "#")) return std::nullopt;
    text.remove_prefix(1);
    skipBlanks();
    if (!startsWith(text, "include")) return std::nullopt;
    text.remove_prefix(7);
    skipBlanks();
    if (text.empty() || (text.front() != '"' && text.front() != '<')) return std::nullopt;
    const bool quoted = text.front() == '"';
    const size_t end = text.find(quoted ? '"' : '>', 1);
    if (end == std::string_view::npos) return std::nullopt;
    return IncludeLine{number, quoted, std::string(text.substr(1, end - 1))};
}

std::vector<IncludeLine> includesOf(const fs::path& file) {
    std::vector<IncludeLine> found;
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number)
        if (auto inc = includeIn(text, number)) found.push_back(*inc);
    return found;
}

std::vector<std::string> violationsIn(const fs::path& root, const std::string& relPath,
                                      const Layer& own) {
    std::vector<std::string> faults;
    for (const IncludeLine& inc : includesOf(root / relPath)) {
        const std::string where = relPath + ":" + std::to_string(inc.line) + ": ";
        if (inc.quoted) {
            const Layer* target = layerOf(inc.header);
            if (!target) {
                if (inc.header.find('/') != std::string::npos)
                    faults.push_back(where + "includes \"" + inc.header +
                                     "\" from outside every library folder");
                continue;
            }
            const auto& allowed = own.mayInclude;
            if (target != &own &&
                std::find(allowed.begin(), allowed.end(), target->folder) == allowed.end())
                faults.push_back(where + std::string(own.folder) + "/ may not include \"" +
                                 inc.header + "\" (" + std::string(target->folder) +
                                 "/ is not below it)");
            continue;
        }
        for (const OutsideLibrary& lib : outsideLibraries()) {
            if (!startsWith(inc.header, lib.headerPrefix)) continue;
            const bool allowed =
                std::any_of(lib.allowedIn.begin(), lib.allowedIn.end(),
                            [&](std::string_view place) { return inside(relPath, place); });
            if (!allowed)
                faults.push_back(where + "<" + inc.header + "> belongs in " +
                                 std::string(lib.allowedIn.front()) + "/ only");
        }
    }
    return faults;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".c";
}

// Every violation under `root`, one line each.
std::vector<std::string> violationsUnder(const fs::path& root) {
    std::vector<std::string> faults;
    for (const Layer& layer : layers()) {
        const fs::path folder = root / layer.folder;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !isSource(entry.path())) continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            // A file in a sub-layer is judged by that sub-layer's line.
            if (layerOf(rel) != &layer) continue;
            for (std::string& f : violationsIn(root, rel, layer)) faults.push_back(std::move(f));
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(SourceLayers, EveryIncludeStaysWithinItsLayerAndItsOutsideLibraries) {
    for (const Layer& layer : layers())
        ASSERT_TRUE(fs::is_directory(sourceRoot() / layer.folder))
            << "the layer table names a folder that is gone: " << layer.folder;
    const std::vector<std::string> faults = violationsUnder(sourceRoot());
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes cross a layer:\n" << joined(faults);
}

// A small tree with one file of each kind of fault, and one that is fine.
TEST(SourceLayers, IncludesFromAboveAndOutsideLibrariesInTheWrongPlaceAreReported) {
    const fs::path root = fs::temp_directory_path() / ("layers_test_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("ui/widget.cpp", "#include \"ui/widget.h\"\n#include \"platform/input.h\"\n");
    write("ui/bad.cpp", "#include <vector>\n  #include \"game/main_script.h\"\n");
    write("platform/input.cpp", "#include \"platform/window/gl_window.h\"\n");
    write("game/draw.cpp", "#include <SDL2/SDL.h>\n#include <curl/curl.h>\n");
    write("rules/x.cpp", "#include \"bench/engine/bench_positions.h\"\n");

    std::vector<std::string> faults = violationsUnder(root);
    fs::remove_all(root);
    std::sort(faults.begin(), faults.end());
    ASSERT_EQ(faults.size(), 5u) << joined(faults);
    EXPECT_NE(faults[0].find("game/draw.cpp:1: <SDL2/SDL.h> belongs in platform/window/"),
              std::string::npos);
    EXPECT_NE(faults[1].find("game/draw.cpp:2: <curl/curl.h>"), std::string::npos);
    EXPECT_NE(faults[2].find("platform/input.cpp:1: platform/ may not include"), std::string::npos);
    EXPECT_NE(faults[3].find("rules/x.cpp:1: includes \"bench/engine/bench_positions.h\" from "
                             "outside every library folder"),
              std::string::npos);
    EXPECT_NE(faults[4].find("ui/bad.cpp:2: ui/ may not include \"game/main_script.h\""),
              std::string::npos);
}

}  // namespace
}  // namespace chessroom
