// Lays out the room, the tables, the decorations and the board as a scene list.
#include "assets/room_scene.h"

#include <cmath>
#include <string>

#include "assets/asset_registry.h"
#include "assets/board_meshes.h"
#include "assets/table_meshes.h"

namespace chessroom::assets {

// Squares are one unit wide and the board is centred on the origin, so square 0, 0 lies at (-3.5,
// -3.5) and 7, 7 at (3.5, 3.5). Nothing checks the range; other indices simply give points beyond
// the board.
Vec3 squareCentre(int file, int rank, float y) {
    return {float(file) - 3.5f, y, float(rank) - 3.5f};
}

Vec3 outPlace(bool white, int i) {
    // Two columns of eight beside the board: White's captured pieces on White's right
    // (+x), from White's end (-z) away; Black's on White's left, from Black's end towards White.
    const float column = 5.75f + 0.9f * float(i / 8);
    // The integer division above picks the column and this remainder the place within it. White's
    // i = 10 gives column 6.65 and along -1.5; Black's is the same point turned half way round the
    // board's centre, (-6.65, 1.5). The height stays 0, not the board's height.
    const float along = float(i % 8) - 3.5f;
    return white ? Vec3{column, 0, along} : Vec3{-column, 0, -along};
}

namespace {

// Collects items in call order. Hierarchy is expressed only by parent names, so a wrong name
// compiles without complaint. The functions below add each group before its children; keep that
// order when adding items.
class SceneList {
  public:
    void group(const std::string& name, const std::string& parent, Vec3 at = {},
               bool active = true) {
        items_.push_back({name, parent, "", Material{}, Transform{at, {}, {1, 1, 1}}, active});
    }
    void object(const std::string& name, const std::string& parent, const std::string& mesh,
                const Material& material, Transform t = {}, bool active = true) {
        items_.push_back({name, parent, mesh, material, t, active});
    }
    // Moves the vector out instead of copying it, so this must be the last call on the list.
    std::vector<SceneItem> take() { return std::move(items_); }

  private:
    std::vector<SceneItem> items_;
};

// Callers take the returned material and change single fields, such as colour or reflective,
// before adding it to the list.
Material textured(const std::string& image, float specular = 0.1f, float shininess = 16) {
    Material m;
    m.image = image;
    m.specular = specular;
    m.shininess = shininess;
    return m;
}

// Unlit and without specular, so marks and sparkles keep their image's colours whatever the
// lighting.
Material overlay(const std::string& image, Colour colour = {}) {
    Material m;
    m.image = image;
    m.colour = colour;
    m.specular = 0;
    m.transparent = true;
    m.unlit = true;
    return m;
}

// The Room group has no offset, so most meshes stay where they were modelled. Only the armchair
// and the two plant parts are given transforms of their own.
void addRoom(SceneList& s) {
    // The room is modelled with its window in the +z wall; half a turn puts the window
    // behind Black, in White's view.
    s.group("Room", "");
    s.object("floor", "Room", "Room/floor", textured("Room/floorPlanks", 0.25f, 24));
    s.object("walls", "Room", "Room/walls", textured("Room/wallpaper", 0.03f, 8));
    s.object("ceiling", "Room", "Room/ceiling", textured("Room/ceiling", 0, 1));
    // A plain white image leaves the colour field to decide the tint. The same approach gives the
    // brass and the gilt below.
    Material paint = textured("Shared/white", 0.2f, 20);
    paint.colour = {0.95f, 0.94f, 0.9f, 1};
    s.object("skirting", "Room", "Room/skirting", paint);
    s.object("windowFrame", "Room", "Room/windowFrame", paint);
    Material view = textured("Room/windowView", 0, 1);
    // Unlit, so the outdoor picture does not darken or brighten with the lamps in the room.
    view.unlit = true;
    s.object("windowView", "Room", "Room/windowView", view);
    s.object("shelf", "Room", "Room/shelf", textured("Wood/mahogany", 0.2f, 20));
    // The books bring their own vertex colours; the white image leaves those unchanged.
    s.object("books", "Room", "Room/books", textured("Shared/white", 0.15f, 12));
    s.object("rug", "Room", "Room/rug", textured("Room/rug", 0, 1));
    s.object("armchair", "Room", "Room/armchair", textured("Room/fabric", 0.05f, 8),
             {{24, 0, 14}, {0, 135, 0}, {1, 1, 1}});
    s.object("plantPot", "Room", "Room/plantPot", textured("Extras/ceramic", 0.4f, 30),
             {{-29, 0, 29}, {}, {1, 1, 1}});
    // Must repeat the pot's transform exactly, or the leaves leave the pot.
    s.object("plantLeaves", "Room", "Room/plantLeaves", textured("Shared/white", 0.2f, 16),
             {{-29, 0, 29}, {}, {1, 1, 1}});
    Material brass = textured("Shared/white", 0.6f, 40);
    brass.colour = {0.78f, 0.62f, 0.34f, 1};
    s.object("pendant", "Room", "Room/pendant", brass);
    Material gilt = textured("Shared/white", 0.7f, 48);
    gilt.colour = {0.8f, 0.64f, 0.3f, 1};
    s.object("pictureFrame", "Room", "Room/pictureFrame", gilt);
    s.object("picture", "Room", "Room/picture", textured("Room/picture", 0.05f, 8));
}

// Both tables are added and one is active. Object names count from 1 while kDefaultTable counts
// from 0, so its value 1 activates table2parent.
void addTables(SceneList& s) {
    for (int t = 1; t <= 2; ++t) {
        const std::string parent = "table" + std::to_string(t) + "parent";
        s.group(parent, "", {}, t - 1 == kDefaultTable);
        const char* wood = t == 1 ? "Wood/cherry" : "Wood/walnut";
        Material top = textured(wood, 0.45f, 40);
        // Only the top reflects; the base below uses the same wood with less gloss.
        top.reflective = true;
        s.object("table" + std::to_string(t) + "top", parent,
                 "Tables/table" + std::to_string(t) + "top", top);
        s.object("table" + std::to_string(t) + "base", parent,
                 "Tables/table" + std::to_string(t) + "base", textured(wood, 0.3f, 30));
    }
    s.group("TableExtras", "");
    s.object("vase", "TableExtras", "Extras/vase", textured("Extras/ceramic", 0.6f, 50),
             {{-8.4f, 0, 6.6f}, {}, {1, 1, 1}});
    s.object("flowers", "TableExtras", "Extras/flowers", textured("Shared/white", 0.1f, 10),
             {{-8.4f, 0, 6.6f}, {}, {1, 1, 1}});
    // Shared by the case and its face, so that moving or turning the clock keeps them together.
    // The vase with its flowers and the lamp with its shade instead repeat their positions and
    // must be edited in pairs.
    const Transform clock{{8.6f, 0, -5.6f}, {0, -20, 0}, {1, 1, 1}};  // dials towards White
    s.object("clock", "TableExtras", "Extras/clock", textured("Wood/ebony", 0.4f, 30), clock);
    s.object("clockFace", "TableExtras", "Extras/clockFace", textured("Extras/clockFace", 0.5f, 40),
             clock);
    Material lamp = textured("Shared/white", 0.6f, 40);
    lamp.colour = {0.75f, 0.6f, 0.34f, 1};
    s.object("lamp", "TableExtras", "Extras/lamp", lamp, {{8.2f, 0, 6.8f}, {}, {1, 1, 1}});
    Material shade = textured("Room/fabric", 0, 1);
    shade.colour = {1.6f, 1.5f, 1.3f, 1};  // lit from inside: brighter than the cloth
    shade.unlit = true;
    s.object("lampShade", "TableExtras", "Extras/lampShade", shade,
             {{8.2f, 0, 6.8f}, {}, {1, 1, 1}});
}

void addBoard(SceneList& s) {
    // The height of the default frame carries both the squares and the piece places, so choosing
    // another default border moves them together.
    const float h = kBoardHeights[kDefaultBorder];
    for (int b = 0; b < kBorderCount; ++b) {
        const std::string n = std::to_string(b + 1);
        s.group("boardBorder" + n + "parent", "", {}, b == kDefaultBorder);
        s.object("boardBorder" + n, "boardBorder" + n + "parent", "Board/border" + n,
                 textured(borderStyle(b).image, 0.4f, 36));
    }
    // Slightly below h, so the squares do not coincide with whatever stands at the height of
    // BoardPlaces.
    s.group("checkersParent", "", {0, h - 0.001f, 0});
    Material squares =
        textured("CheckersTextures/checkers" + std::to_string(kDefaultCheckers + 1), 0.35f, 40);
    squares.reflective = true;
    s.object("checkers", "checkersParent", "Board/checkers", squares);
    Material labels = textured("Board/numbers", 0, 1);
    // The label colour belongs to the frame, not to the squares, so it follows the default border.
    labels.colour = borderStyle(kDefaultBorder).labelColour;
    labels.transparent = true;
    s.object("CanvasBoardNumbers", "checkersParent", "Board/numbers", labels);

    s.group("BoardPlaces", "", {0, h, 0});
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            // Starting from a std::string makes each + append a character rather than add
            // integers. File 4 and rank 3 give "e4".
            const std::string square = std::string(1, char('a' + file)) + char('1' + rank);
            // Height 0 here is relative: BoardPlaces already supplies h.
            s.group("Place_" + square, "BoardPlaces", squareCentre(file, rank, 0));
        }
    }
    for (int colour = 0; colour < 2; ++colour) {
        const std::string parent = colour == 0 ? "moveOutPlacesWhite" : "moveOutPlacesBlack";
        s.group(parent, "");
        // The names "0" to "15" occur under both parents, so a number alone does not identify a
        // place.
        for (int i = 0; i < 16; ++i) s.group(std::to_string(i), parent, outPlace(colour == 0, i));
    }
    s.group("PiecesParent", "");
    s.group("PiecesOutParent", "");
    s.group("MoveIndicatorsParent", "");
}

// The roots added here are inactive while most children are active, so switching on a root shows
// its content without visiting each child.
void addIndicatorsAndTemplates(SceneList& s) {
    // The small lift keeps discs off the surface beneath them. The check line further down sits at
    // 0.012, above the rings at 0.006, so the layers do not share a plane.
    const Transform flat{{0, 0.006f, 0}, {}, {0.95f, 1, 0.95f}};
    s.object("IndicatorBlueObj", "", "Indicators/disc", overlay("Indicators/blue"), flat, false);
    s.object("IndicatorGreenObj", "", "Indicators/disc", overlay("Indicators/green"), flat, false);
    s.object("IndicatorRedObj", "", "Indicators/disc", overlay("Indicators/red"), flat, false);
    s.group("IndicatorCheckParent", "", {}, false);
    s.object("IndicatorCheck", "IndicatorCheckParent", "Indicators/checkLine",
             overlay("Indicators/checkLine"), {{0, 0.012f, 0}, {}, {1, 1, 0.35f}});
    s.object("Round1", "IndicatorCheckParent", "Indicators/disc", overlay("Indicators/checkRing"),
             flat);
    s.object("Round2", "IndicatorCheckParent", "Indicators/disc", overlay("Indicators/checkRing"),
             flat);

    s.group("ParticlePromotion", "", {}, false);
    for (int i = 0; i < 10; ++i) {
        // A loose column of sparkles of different sizes around the promoted piece.
        const float a = 2.399f * float(i);
        const float r = 0.25f + 0.05f * float(i % 4);
        const float size = 0.25f + 0.06f * float(i % 3);
        s.object("Sparkle" + std::to_string(i), "ParticlePromotion", "Particles/sparkle",
                 overlay("Particles/sparkle"),
                 {{r * std::cos(a), 0.3f + 0.14f * float(i), r * std::sin(a)},
                  {0, 37.0f * float(i), 0},
                  {size, size, size}});
    }

    const std::vector<PieceTemplate> templates = makePieceTemplates();
    for (int set = 0; set < kPieceSetCount; ++set) {
        const std::string group = "PiecePrefabs" + std::to_string(set + 1);
        s.group(group, "", {}, false);
        for (int index = 0; index < kPieceTemplateCount; ++index) {
            // The templates form one flat vector, set after set. With 12 per set, set 1 and index
            // 4 read element 16. The access is unchecked, so makePieceTemplates must supply every
            // set in full.
            const PieceTemplate& t = templates[std::size_t(set * kPieceTemplateCount + index)];
            const std::string path = group + "/" + t.name;
            s.group(t.name, group);
            // Child names such as innerMesh recur in each template, so the parent is given as a
            // path including the set's group.
            s.object("innerMesh", path, t.innerMesh, t.innerMaterial, t.innerTransform);
            s.object("piecesShadow", path, t.shadowMesh, t.shadowMaterial, t.shadowTransform);
            // The flat sprite starts inactive, so an activated template shows the mesh and its
            // shadow until the sprite is switched on separately.
            s.object("2dPiece", path, t.spriteMesh, t.spriteMaterial, t.spriteTransform, false);
        }
    }
}

}  // namespace

// Builds a fresh list on each call. The four steps only append, and the first three complete their
// own groups without needing names from one another.
std::vector<SceneItem> makeRoomScene() {
    SceneList s;
    addRoom(s);
    addTables(s);
    addBoard(s);
    addIndicatorsAndTemplates(s);
    return s.take();
}

}  // namespace chessroom::assets
