#include "game/scene_board.h"

#include <algorithm>
#include <cmath>

#include "game/board_picking.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "online/tg_high_scores_script.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/picking.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "ui/diffuse_reflection.h"
#include "ui/scene_canvas.h"
#include "ui/screen_behaviours.h"
#include "ui/settings_components.h"
#include "ui/ui_decorations.h"

namespace chessroom::game {
namespace {

using platform::makeMaterial;
using platform::makeTexture;
using platform::Node;
using platform::Quat;
using platform::Scene;
using platform::Vec3;

// The order is a contract: an index here must mean the same piece in
// mainScript::piecePrefabsNames, and indices below 6 are the White pieces that get light wood.
constexpr const char* kPieceCodes[12] = {"wR", "wN", "wB", "wQ", "wK", "wp",
                                         "bR", "bN", "bB", "bQ", "bK", "bp"};

Node* meshNode(Scene& scene, const std::string& name, Node* parent, const std::string& mesh,
               const std::string& texture, Vec3 localPos = {}, Vec3 scale = {1, 1, 1}) {
    Node* n = scene.createNode(name, parent);
    n->setLocalPosition(localPos);
    n->setLocalScale(scale);
    auto* r = n->add<platform::MeshRenderer>();
    r->mesh = mesh;
    r->materials.push_back(makeMaterial(name, {}, makeTexture(texture)));
    return n;
}

// How a surface takes the light: highlight strength and sharpness, the finish over the base
// colour (the window renderer's "coat=", "depth=", "sheen=", "metal=" keys), a tint, and
// whether it glows on its own (a lit lamp shade).
struct Look {
    float specular = 0.12f;
    float shininess = 16;
    const char* finish = "";
    platform::Color tint{1, 1, 1, 1};
    bool unlit = false;
};

std::string shaderOf(const Look& look, const char* name = "lit") {
    std::string s = std::string(name) + " specular=" + std::to_string(look.specular) +
                    " shininess=" + std::to_string(look.shininess);
    if (*look.finish != '\0') s += std::string(" ") + look.finish;
    return s;
}

Node* lookNode(Scene& scene, const std::string& name, Node* parent, const std::string& mesh,
               const std::string& texture, const Look& look, Vec3 localPos = {}, float yaw = 0) {
    Node* n = meshNode(scene, name, parent, mesh, texture, localPos);
    n->setLocalEulerAngles({0, yaw, 0});
    platform::Material& m = *n->get<platform::MeshRenderer>()->material();
    m.color = look.tint;
    m.shader = shaderOf(look);
    if (look.unlit) m.flags |= platform::kRenderUnlit;
    return n;
}

// The woods of the two tables (round cherry, square walnut) and of the four borders.
constexpr const char* kTableWoods[2] = {"Wood/cherry", "Wood/walnut"};
constexpr const char* kBorderWoods[4] = {"Wood/walnut", "Wood/mahogany", "Wood/ebony",
                                         "Wood/maple"};
// Each piece set's finish, White and Black: turned wood under a clear varnish (sharp glints,
// gleaming rims), polished marble (light under the surface, veins in depth), satin resin
// (soft highlights under a thin coat, a sheen along the outline; White in ivory, so that it
// reads as resin beside the white marble).
struct PieceFinish {
    const char* white;
    const char* black;
    Look look;
    platform::Color whiteTint{1, 1, 1, 1};
};
const PieceFinish kPieceFinishes[3] = {
    {"PieceTextures/woodLight", "PieceTextures/woodDark", {0.3f, 20, "coat=1"}},
    {"PieceTextures/marbleWhite", "PieceTextures/marbleBlack", {0.6f, 90, "coat=0.4 depth=1"}},
    {"PieceTextures/satinWhite",
     "PieceTextures/satinBlack",
     {0.9f, 24, "coat=0.3 sheen=1"},
     {1.0f, 0.93f, 0.8f, 1}}};
// The woods of the board and the tables: varnished, the squares with a faint sheen.
const Look kBorderLook{0.4f, 36, "coat=0.6"};
const Look kCheckersLook{0.2f, 70, "coat=0.25"};
const Look kTableTopLooks[2] = {{0.45f, 40, "coat=0.75"}, {0.4f, 36, "coat=0.5"}};
const Look kTableBaseLook{0.3f, 30, "coat=0.5"};

Node* group(Scene& scene, const std::string& name, Node* parent = nullptr, Vec3 pos = {}) {
    Node* n = scene.createNode(name, parent);
    n->setLocalPosition(pos);
    return n;
}

void buildCamera(Scene& scene, const GameSceneOptions& o, CameraNodes& nodes) {
    Node* cam = scene.createNode("Camera");
    auto* c = cam->add<platform::Camera>();
    c->aspect = o.screenWidth / o.screenHeight;
    c->fieldOfView = 40;
    c->nearClip = 0.3f;
    c->farClip = 1000;
    c->rebuildProjection();
    cam->add<platform::BlurEffect>()->setEnabled(false);
    cam->setPosition({1.6f, 7.1f, -7.5f});
    cam->setEulerAngles({0, 180, 0});
    nodes.camera = cam->handle();
    nodes.cameraComponent = c->handleAs<platform::Camera>();

    // The menu view frames the board where the menu's buttons are not: to the right of their
    // column on a landscape screen, above the buttons along the bottom of a portrait one. A
    // narrower screen than the design's (16:9, 9:16) sees the same frame from further back.
    const float aspect = o.screenWidth / std::max(o.screenHeight, 1.0f);
    const bool portrait = aspect < 1;
    const Vec3 menuAt = portrait ? Vec3{0, 0, -4} : Vec3{-5, 0, 0};
    const Vec3 menuFrom = portrait ? Vec3{0, 17, -19} : Vec3{2, 13, -16};
    const float back =
        std::clamp(portrait ? (9.0f / 16.0f) / aspect : (16.0f / 9.0f) / aspect, 1.0f, 1.4f);
    Node* menu = group(scene, "cameraParentMainMenu", nullptr, menuAt + (menuFrom - menuAt) * back);
    menu->setRotation(Quat::lookRotation(menuAt - menuFrom));
    Node* inGame = group(scene, "cameraParentInGame");
    Node* top = group(scene, "cameraParentTop", nullptr, {0, 30, 0});
    top->setEulerAngles({90, 0, 0});
    // The customize views: the whole table with its decorations from White's right, and the
    // board with its border and pieces close up. Both aim a little left of the centre, so
    // the choices column on the left leaves the table and the board in view.
    auto aim = [&scene](const char* name, Vec3 from, Vec3 at) {
        Node* n = group(scene, name, nullptr, from);
        n->setRotation(Quat::lookRotation(at - from));
        return n;
    };
    Node* custom = aim("cameraParentCustomize", {12, 17, -24}, {-4, -1, 1});
    Node* boardCustom = aim("cameraParentBoardCustomize", {2, 9.5f, -10.5f}, {-1.6f, 0.3f, 0.6f});
    nodes.anchors = {menu->handle(), inGame->handle(), top->handle(), custom->handle(),
                     boardCustom->handle()};
}

// The decorations on the table: a vase of flowers and a reading lamp on Black's side, a
// chess clock on White's right, all clear of the board and of the camera's line to it.
Node* buildTableExtras(Scene& scene) {
    Node* extras = group(scene, "TableExtras");
    const Vec3 vase{-8.4f, 0, 6.6f}, lamp{8.2f, 0, 6.8f}, clock{8.6f, 0, -5.6f};
    lookNode(scene, "vase", extras, "Extras/vase", "Extras/ceramic", {0.6f, 50, "coat=0.7"}, vase);
    lookNode(scene, "flowers", extras, "Extras/flowers", "Shared/white", {0.1f, 10}, vase);
    lookNode(scene, "clock", extras, "Extras/clock", "Wood/ebony", {0.4f, 30, "coat=0.6"}, clock,
             -20);
    lookNode(scene, "clockFace", extras, "Extras/clockFace", "Extras/clockFace", {0.5f, 40}, clock,
             -20);
    const Look brass{0.7f, 40, "metal=1", {0.75f, 0.6f, 0.34f, 1}};
    lookNode(scene, "lamp", extras, "Extras/lamp", "Shared/white", brass, lamp);
    // Lit from inside: brighter than the cloth.
    const Look shade{0, 1, "", {1.6f, 1.5f, 1.3f, 1}, true};
    lookNode(scene, "lampShade", extras, "Extras/lampShade", "Room/fabric", shade, lamp);
    return extras;
}

void buildBoard(Scene& scene, BoardObjects& objects) {
    const float h = mainScript::piecesYPosArray[3];
    Node* places = group(scene, "BoardPlaces", nullptr, {0, h, 0});
    objects.boardPlaces = places->handle();
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            Node* p = group(scene, "Place_" + squareName(file, rank), places,
                            {file - 3.5f, 0, rank - 3.5f});
            p->setLayer(kBoardPlacesLayer);
            auto* box = p->add<platform::BoxCollider>();
            box->size = {1, 0.1f, 1};
        }
    }
    // Captured White pieces stand right of White's side, captured Black pieces left of it.
    Node* white = group(scene, "moveOutPlacesWhite");
    Node* black = group(scene, "moveOutPlacesBlack");
    for (int i = 0; i < 16; ++i) {
        const float along = -3.5f + (i % 8);
        const float out = 5.0f + 0.9f * (i / 8);
        objects.moveOutPlacesWhite[i] =
            group(scene, std::to_string(i), white, {out, 0, along})->handle();
        objects.moveOutPlacesBlack[i] =
            group(scene, std::to_string(i), black, {-out, 0, -along})->handle();
    }
    objects.piecesParent = group(scene, "PiecesParent")->handle();
    objects.piecesOutParent = group(scene, "PiecesOutParent")->handle();
    objects.moveIndicatorsParent = group(scene, "MoveIndicatorsParent")->handle();

    Node* checkers = group(scene, "checkersParent", nullptr, {0, h - 0.001f, 0});
    objects.checkersParent = checkers->handle();
    Node* squares =
        meshNode(scene, "checkers", checkers, "Board/checkers", "CheckersTextures/checkers2");
    squares->get<platform::MeshRenderer>()->material()->shader = shaderOf(kCheckersLook);
    objects.checkers = squares->handle();
    objects.boardNumbers =
        meshNode(scene, "CanvasBoardNumbers", checkers, "Board/numbers", "Board/numbers")->handle();
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        Node* parent = group(scene, "boardBorder" + n + "parent");
        lookNode(scene, "boardBorder" + n, parent, "Board/border" + n, kBorderWoods[i],
                 kBorderLook);
        objects.boardBorders[i] = parent->handle();
    }
    // The table tops mirror the board and pieces: their material declares the reflection
    // slot that the mirror component fills once it has drawn.
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        Node* parent = group(scene, "table" + n + "parent");
        Node* top = lookNode(scene, "table" + n + "top", parent, "Tables/table" + n + "top",
                             kTableWoods[i], kTableTopLooks[i]);
        lookNode(scene, "table" + n + "base", parent, "Tables/table" + n + "base", kTableWoods[i],
                 kTableBaseLook);
        platform::Material& wood = *top->get<platform::MeshRenderer>()->material();
        wood.shader = shaderOf(kTableTopLooks[i], "reflective");
        wood.setTexture(ui::DiffuseReflection::kReflectionSlot, nullptr);
        // A mirror never reflects itself: the top sits on the layer its reflection camera
        // leaves out, else every reflection render would shade the whole top once more
        // (sampling the very texture being drawn) only for the oblique near plane to clip it.
        top->setLayer(ui::DiffuseReflection::kNeverReflectedLayer);
        top->add<ui::DiffuseReflection>();
        objects.tables[i] = parent->handle();
    }
    objects.tableExtras = buildTableExtras(scene)->handle();
}

// A circle of line around a piece's foot, at `height` over the square.
void addRingLine(Node& node, float width, platform::Color color, float height) {
    constexpr int kRingPoints = 40;
    constexpr float kRingRadius = 0.43f;
    auto* outline = node.add<platform::Line>();
    outline->useWorldSpace = false;
    outline->width = width;
    outline->color = color;
    outline->setPointCount(kRingPoints + 1);
    for (int i = 0; i <= kRingPoints; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRingPoints;
        outline->setPoint(i, {kRingRadius * std::cos(a), height, kRingRadius * std::sin(a)});
    }
}

void buildTemplates(Scene& scene, BoardObjects& objects) {
    const std::string indicatorNames[3] = {"IndicatorBlueObj", "IndicatorGreenObj",
                                           "IndicatorRedObj"};
    const std::string indicatorImages[3] = {"Indicators/blue", "Indicators/green",
                                            "Indicators/red"};
    for (int i = 0; i < 3; ++i) {
        Node* t = meshNode(scene, indicatorNames[i], nullptr, "Indicators/disc", indicatorImages[i],
                           {}, {0.9f, 1, 0.9f});
        // The target markers breathe, so the legal squares catch the eye.
        if (i == 1) t->add<ui::pingPongAnim>();
        t->setActive(false);
        (i == 0   ? objects.indicatorBlue
         : i == 1 ? objects.indicatorGreen
                  : objects.indicatorRed) = t->handle();
    }
    // A capture target: a green ring around the enemy piece's foot, seen past the piece
    // (a disc under it would be hidden by it). It lies on a wider dark ring, so it shows on
    // light and on dark squares alike.
    Node* ring = group(scene, "IndicatorCaptureObj");
    addRingLine(*group(scene, "Rim", ring), 0.15f, {0.05f, 0.18f, 0.07f, 0.95f}, 0.015f);
    addRingLine(*group(scene, "Ring", ring), 0.07f, {0.72f, 1.0f, 0.76f, 1}, 0.02f);
    ring->setActive(false);
    objects.indicatorCapture = ring->handle();

    Node* check = group(scene, "IndicatorCheckParent");
    Node* line = group(scene, "IndicatorCheck", check);
    line->add<platform::Line>()->setPointCount(2);
    objects.indicatorCheckParent = check->handle();
    objects.indicatorCheck = line->handle();
    objects.round1 =
        meshNode(scene, "Round1", check, "Indicators/disc", "Indicators/checkRing")->handle();
    objects.round2 =
        meshNode(scene, "Round2", check, "Indicators/disc", "Indicators/checkRing")->handle();
    check->setActive(false);

    Node* particle = group(scene, "ParticlePromotion");
    objects.promotionParticle = particle->handle();
    particle->add<platform::ParticleEffect>()->effect = "Particles/sparkle";
    // The burst turns slowly about the promoted piece.
    particle->add<ui::rotateObject>()->rotationDir = {0, 6, 0};
    particle->setActive(false);

    for (int set = 1; set <= 3; ++set) {
        const std::string setName = "PiecePrefabs" + std::to_string(set);
        Node* parent = group(scene, setName, nullptr, {0, -50, 0});
        for (int i = 0; i < 12; ++i) {
            Node* t = group(scene, mainScript::piecePrefabsNames[i], parent);
            const std::string code = kPieceCodes[i];
            const PieceFinish& finish = kPieceFinishes[set - 1];
            Look look = finish.look;
            if (i < 6) look.tint = finish.whiteTint;
            lookNode(scene, "innerMesh", t, setName + "/" + code,
                     i < 6 ? finish.white : finish.black, look);
            meshNode(scene, "piecesShadow", t, "Shared/pieceShadow", "Shared/pieceShadow",
                     {0, 0.002f, 0}, {0.8f, 1, 0.8f});
            Node* sprite = meshNode(scene, "2dPiece", t, "Shared/spriteQuad",
                                    "Pieces2D/set" + std::to_string(set) + "/" + code,
                                    {0, 0.01f, 0}, {0.9f, 1, 0.9f});
            sprite->setActive(false);
            // The body a tap or a drag picks; the marble set (2) is drawn taller.
            addPieceBody(scene, *t, code[1], set == 2 ? 1.07f : 1.0f);
            t->setActive(false);
            objects.piecePrefabs[set - 1][i] = t->handle();
        }
    }
}

}  // namespace

// Both arguments count from 0, so (4, 3) gives e4. Values outside 0 to 7 are not rejected and
// yield names of squares that do not exist. The first character must be made a string, since
// adding two chars would give an integer.
std::string squareName(int file, int rank) {
    return std::string(1, static_cast<char>('a' + file)) + static_cast<char>('1' + rank);
}

mainScript* buildBoardScene(Scene& scene, const GameSceneOptions& options) {
    BoardObjects objects;
    buildCamera(scene, options, objects.camera);
    buildBoard(scene, objects);
    buildTemplates(scene, objects);
    objects.highScoresObject = scene.createNode("HighScoresScriptObj")
                                   ->add<online::tgHighScoresScript>()
                                   ->node()
                                   ->handle();
    Node* obj = scene.createNode("mainScriptObj");
    obj->add<platform::AudioSource>();
    objects.controllerObject = obj->handle();
    objects.camera.followTarget = obj->handle();
    mainScript* controller = obj->add<mainScript>();
    // The background music: the controller sets the source's volume, the player keeps a
    // track going while the music volume is above 0.
    Node* music = scene.createNode("music");
    music->add<platform::AudioSource>();
    music->add<ui::musicPlayer>()->controller =
        platform::Handle<platform::Component>(controller->shared_from_this());
    objects.music = music->handle();
    controller->useBoardObjects(objects);
    return controller;
}

mainScript* buildGameScene(Scene& scene, const GameSceneOptions& options, std::string& error) {
    const std::size_t failuresBefore = platform::checkFailures().size();
    mainScript* controller = buildBoardScene(scene, options);
    ui::CanvasObjects canvas;
    ui::buildCanvas(scene, *controller, &canvas);
    controller->useCanvasObjects(canvas);
    ui::attachScreenBehaviours(scene, *controller);
    ui::checkCanvasBindings(scene);
    controller->checkOps({mainScript::kCalledByName.begin(), mainScript::kCalledByName.end()});
    if (platform::Node* banner = canvas.notification.get())
        if (platform::Component* notif = banner->componentByName("notificationScript"))
            notif->checkOps({"hideNotif"});
    const std::vector<std::string>& failures = platform::checkFailures();
    error.clear();
    for (std::size_t i = failuresBefore; i < failures.size(); ++i)
        error += (error.empty() ? "" : "; ") + failures[i];
    return controller;
}

}  // namespace chessroom::game
