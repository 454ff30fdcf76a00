// assetdump <outdir>: writes every generated image as PNG, a contact sheet of them,
// rendered previews of the piece sets and the room, and WAV files of the sounds, and
// prints how long each kind took to generate.
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "assets/asset_catalog.h"
#include "assets/vec_math.h"
#include "tools/assetdump/mesh_preview.h"
#include "tools/assetdump/wav_writer.h"

using namespace chessroom;
using namespace chessroom::assets;
using namespace chessroom::tools;

namespace {

// Asset names may hold slashes; turning "a/b" into "a_b" keeps every file directly in the output
// folder, with no subfolders to create.
std::string fileNameFor(const std::string& name) {
    std::string out = name;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}

// The last argument is the length of a row in bytes: the pixels are RGBA without padding. stb
// returns 0 on failure, which becomes false here.
bool writePng(const std::filesystem::path& path, const Image& img) {
    return stbi_write_png(path.string().c_str(), img.width, img.height, 4, img.pixels.data(),
                          img.width * 4) != 0;
}

// Thumbnails of every image, 8 per row, on a checkerboard so transparency shows.
Image contactSheet(AssetCatalog& cat, const std::vector<std::string>& names) {
    constexpr int kThumb = 128, kColumns = 8;
    // Rounds up, so a part-filled row still gets its space: 8 names make 1 row, 9 make 2.
    const int rows = int((names.size() + kColumns - 1) / kColumns);
    Image sheet;
    sheet.width = kThumb * kColumns;
    // At least one row, so that an empty list still gives an image with a height.
    sheet.height = kThumb * std::max(rows, 1);
    // Filling with 255 makes unused cells white and sets every alpha byte; the loop below writes
    // only the three colour bytes and relies on that.
    sheet.pixels.assign(std::size_t(sheet.width) * sheet.height * 4, 255);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Image& img = cat.image(names[i]);
        // Image 10, for example, lands in column 2 of row 1, at pixel (256, 128).
        const int ox = int(i % kColumns) * kThumb, oy = int(i / kColumns) * kThumb;
        for (int y = 0; y < kThumb; ++y) {
            for (int x = 0; x < kThumb; ++x) {
                // Takes the nearest source pixel and scales each axis on its own, so an image that
                // is not square is stretched to fill its cell. With a width of 512, x 127 reads
                // column 508.
                const Rgba8 p = img.at(x * img.width / kThumb, y * img.height / kThumb);
                // Squares of 8 pixels alternate between two greys, by the parity of column plus
                // row.
                const int check = ((x / 8 + y / 8) % 2) ? 200 : 150;
                std::uint8_t* d = &sheet.pixels[(std::size_t(oy + y) * sheet.width + ox + x) * 4];
                // Blends the image over the grey by its alpha: red 255 at alpha 128 over 200 gives
                // (32640 + 25400) / 255, cut to 227. The sums are done in int, so they do not
                // overflow a byte.
                d[0] = std::uint8_t((p.r * p.a + check * (255 - p.a)) / 255);
                d[1] = std::uint8_t((p.g * p.a + check * (255 - p.a)) / 255);
                d[2] = std::uint8_t((p.b * p.a + check * (255 - p.a)) / 255);
            }
        }
    }
    return sheet;
}

// The steady clock never goes back, so a change of the system time cannot spoil a measurement.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws each set twice over: first all twelve pieces together, then single pieces close up.
// Templates 0 to 5 are White's and 6 to 11 Black's, in the same order.
void previewPieceSets(AssetCatalog& cat, const std::filesystem::path& dir) {
    for (int set = 0; set < 3; ++set) {
        std::vector<PreviewItem> items;
        for (int index = 0; index < 12; ++index) {
            const PieceTemplate& t = cat.pieceTemplate(set, index);
            // The six kinds are centred on x 0: index 0 gives -2.5 and index 5 gives 2.5, which
            // the factor 0.8 below draws in to -2 and 2.
            const float x = float(index % 6) - 2.5f;
            const float z = index < 6 ? -0.6f : 0.6f;  // White nearer the viewer
            // Items hold pointers into the catalogue, not copies, so its meshes and images must
            // stay where they are while further ones are made, until the preview is rendered.
            items.push_back({&cat.mesh(t.innerMesh), &cat.image(t.innerMaterial.image),
                             t.innerMaterial.colour, translation({x * 0.8f, 0, z})});
        }
        const Image img = renderPreview(items, {25, 18, {0, 0.7f, 0}, 1.7f}, 900, 500);
        writePng(dir / ("preview_set" + std::to_string(set + 1) + ".png"), img);
    }
    for (int set = 0; set < 3; ++set) {
        // Close-ups of the carved shapes: knight heads from three sides, the bishop's slit.
        const PieceTemplate& bishop = cat.pieceTemplate(set, 2);
        const PreviewItem item{&cat.mesh(bishop.innerMesh), &cat.image(bishop.innerMaterial.image),
                               bishop.innerMaterial.colour, Affine{}};
        writePng(dir / ("preview_bishop" + std::to_string(set + 1) + ".png"),
                 renderPreview({item}, {-20, 15, {0, 0.8f, 0}, 0.45f}, 400, 400));
        std::vector<PreviewItem> items;
        // Template 1 is the knight. The list is cleared after each view, so each picture shows a
        // single one, turned by 0, 40 or -60 degrees.
        const PieceTemplate& t = cat.pieceTemplate(set, 1);
        for (int view = 0; view < 3; ++view) {
            items.push_back({&cat.mesh(t.innerMesh), &cat.image(t.innerMaterial.image),
                             t.innerMaterial.colour, Affine{}});
            const float yaw = view == 0 ? 0.0f : (view == 1 ? 40.0f : -60.0f);
            const Image img = renderPreview(items, {yaw, 12, {0, 0.55f, 0}, 0.65f}, 400, 400);
            writePng(dir / ("preview_knight" + std::to_string(set + 1) + "_" +
                            std::to_string(view) + ".png"),
                     img);
            items.clear();
        }
    }
}

// The room as the scene list places it; `swapChoices` shows the other table and border 1,
// to look at the choices that are hidden by default.
std::vector<PreviewItem> roomItems(AssetCatalog& cat, bool swapChoices) {
    std::vector<PreviewItem> items;
    // Both maps are keyed by an item's full path. The empty path is the root, visible and without
    // any offset, so items without a parent need no special case.
    std::map<std::string, Affine> placed{{"", Affine{}}};
    std::map<std::string, bool> active{{"", true}};
    // With swapChoices the two pairs of table and border are set by name and everything else keeps
    // its own flag. Naming the parent groups is enough, as their children follow them.
    auto shown = [&](const SceneItem& item) {
        if (!swapChoices) return item.active;
        if (item.name == "table1parent" || item.name == "boardBorder1parent") return true;
        if (item.name == "table2parent" || item.name == "boardBorder4parent") return false;
        return item.active;
    };
    // A parent must come before its children in the list. Looking up a path not yet seen creates
    // an entry whose active flag is false, so a child that came first would be dropped.
    for (const SceneItem& item : cat.roomScene()) {
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        placed[path] = placed[item.parent] * toAffine(item.transform);
        // A hidden parent hides everything below it, whatever the flags of the children say.
        active[path] = active[item.parent] && shown(item);
        // Skipping comes only after the item is recorded: a group without a mesh draws nothing,
        // but its children still need its placement and flag.
        if (item.mesh.empty() || !active[path]) continue;
        items.push_back({&cat.mesh(item.mesh), &cat.image(item.material.image),
                         item.material.colour, placed[path]});
    }
    // The pieces of set 1 on their squares, to judge the board's scale.
    const float h = kBoardHeights[swapChoices ? 0 : 3];
    // The height used here belongs to the border on show, entry 0 for border 1 and entry 3 for
    // border 4. Squares are one unit wide with the board centred on the origin, so file 0 is at x
    // -3.5, file 7 at 3.5, and the pawns on ranks 1 and 6 stand at z -2.5 and 2.5.
    for (int file = 0; file < 8; ++file) {
        const PieceTemplate &pawn = cat.pieceTemplate(0, 5), &blackPawn = cat.pieceTemplate(0, 11);
        items.push_back({&cat.mesh(pawn.innerMesh),
                         &cat.image(pawn.innerMaterial.image),
                         {},
                         translation({file - 3.5f, h, 1 - 3.5f})});
        items.push_back({&cat.mesh(blackPawn.innerMesh),
                         &cat.image(blackPawn.innerMaterial.image),
                         {},
                         translation({file - 3.5f, h, 6 - 3.5f})});
    }
    // Template index of the piece on each file; adding 6 picks the black one, so the black bishop
    // is 2 + 6 = 8.
    const int backRank[8] = {0, 1, 2, 3, 4, 2, 1, 0};
    for (int file = 0; file < 8; ++file) {
        for (int colour = 0; colour < 2; ++colour) {
            const PieceTemplate& t = cat.pieceTemplate(0, backRank[file] + 6 * colour);
            items.push_back({&cat.mesh(t.innerMesh),
                             &cat.image(t.innerMaterial.image),
                             {},
                             translation({file - 3.5f, h, colour == 0 ? -3.5f : 3.5f})});
        }
    }
    return items;
}

void previewRoom(AssetCatalog& cat, const std::filesystem::path& dir) {
    // One list serves four pictures that differ only in the camera; the last needs its own list
    // because it shows the other table.
    const std::vector<PreviewItem> items = roomItems(cat, false);
    writePng(dir / "preview_picture.png", renderPreview(items, {90, 5, {30, 8, -3}, 12}, 600, 600));
    writePng(dir / "preview_room.png", renderPreview(items, {160, 25, {0, -4, 0}, 22}, 1000, 700));
    writePng(dir / "preview_table.png", renderPreview(items, {20, 35, {0, 0, 0}, 9}, 1000, 700));
    writePng(dir / "preview_room2.png", renderPreview(items, {-15, 15, {0, 2, 0}, 26}, 1000, 700));
    writePng(dir / "preview_table1.png",
             renderPreview(roomItems(cat, true), {-25, 30, {0, -2, 0}, 12}, 1000, 700));
}

}  // namespace

int main(int argc, char** argv) {
    // An option in place of the folder (say --help) is not taken for a folder's name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: assetdump <outdir>\n"
                     "  writes every generated image, sound and a few previews into <outdir>\n"
                     "  and prints what each asset costs to make\n");
        // Asking for help counts as success; any other misuse exits with 2, which sets it apart
        // from the 1 of a failed run.
        return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The overload with an error code reports a failure instead of throwing. A folder that already
    // exists is no error, so the tool can be run again into the same place.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "assetdump: cannot create %s: %s\n", dir.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Timing of each asset on its own, in a fresh catalogue, slowest first.
    {
        // This catalogue ends with the block, so nothing made here can shorten the timings of the
        // second one below.
        AssetCatalog solo;
        std::vector<std::pair<double, std::string>> costs;
        auto timeOne = [&](const std::string& label, auto&& make) {
            const auto t0 = std::chrono::steady_clock::now();
            make();
            costs.emplace_back(secondsSince(t0), label);
        };
        for (const std::string& n : solo.meshNames()) timeOne("mesh " + n, [&] { solo.mesh(n); });
        for (const std::string& n : solo.imageNames())
            timeOne("image " + n, [&] { solo.image(n); });
        for (const std::string& n : solo.clipNames()) timeOne("clip " + n, [&] { solo.clip(n); });
        // Sorting through reverse iterators puts the largest first. Pairs compare by seconds, then
        // by label.
        std::sort(costs.rbegin(), costs.rend());
        for (std::size_t i = 0; i < costs.size() && i < 12; ++i) {
            std::printf("  %7.1f ms  %s\n", costs[i].first * 1000, costs[i].second.c_str());
        }
    }
    AssetCatalog cat;

    auto start = std::chrono::steady_clock::now();
    // Has to run before the loops below: they ask for every name again, and their times are meant
    // to cover only what the first frame did not already make.
    cat.preloadFirstFrame();
    const double firstFrame = secondsSince(start);

    start = std::chrono::steady_clock::now();
    for (const std::string& name : cat.meshNames()) cat.mesh(name);
    const double meshes = secondsSince(start);
    start = std::chrono::steady_clock::now();
    for (const std::string& name : cat.imageNames()) cat.image(name);
    const double images = secondsSince(start);
    start = std::chrono::steady_clock::now();
    for (const std::string& name : cat.clipNames()) cat.clip(name);
    const double clips = secondsSince(start);
    std::printf(
        "first frame %.3f s; then the remaining meshes %.3f s, images %.3f s, clips %.3f s\n",
        firstFrame, meshes, images, clips);

    // A failed image or sound is counted and the run goes on, so one bad file does not cost the
    // others; the count decides the exit code at the end.
    int failures = 0;
    for (const std::string& name : cat.imageNames()) {
        if (!writePng(dir / (fileNameFor(name) + ".png"), cat.image(name))) ++failures;
    }
    writePng(dir / "contact_sheet.png", contactSheet(cat, cat.imageNames()));
    for (const std::string& name : cat.clipNames()) {
        if (!tools::writeWav((dir / (fileNameFor(name) + ".wav")).string(), cat.clip(name)))
            ++failures;
    }
    std::size_t triangles = 0;
    for (const std::string& name : cat.meshNames()) triangles += cat.mesh(name).triangleCount();
    std::printf("%zu meshes (%zu triangles), %zu images, %zu clips\n", cat.meshNames().size(),
                triangles, cat.imageNames().size(), cat.clipNames().size());
    previewPieceSets(cat, dir);
    previewRoom(cat, dir);
    if (failures > 0) {
        std::fprintf(stderr, "assetdump: %d files could not be written to %s\n", failures,
                     dir.string().c_str());
        return 1;
    }
    return 0;
}
