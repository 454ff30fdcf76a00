#include "game/scene_board.h"

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/picking.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "ui/diffuse_reflection.h"
#include "ui/scene_canvas.h"
#include "ui/screen_behaviours.h"

namespace chessroom::game {
namespace {

using platform::makeMaterial;
using platform::makeTexture;
using platform::Node;
using platform::Quat;
using platform::Scene;
using platform::Vec3;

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
    cam->add<platform::AudioSource>();
    cam->setPosition({1.6f, 7.1f, -7.5f});
    cam->setEulerAngles({0, 180, 0});
    nodes.camera = cam->handle();
    nodes.cameraComponent = c->handleAs<platform::Camera>();

    Node* menu = group(scene, "cameraParentMainMenu", nullptr, {0, 9, -11});
    menu->setEulerAngles({38, 0, 0});
    Node* inGame = group(scene, "cameraParentInGame");
    Node* top = group(scene, "cameraParentTop", nullptr, {0, 30, 0});
    top->setEulerAngles({90, 0, 0});
    Node* custom = group(scene, "cameraParentCustomize", nullptr, {6, 7, -9});
    custom->setEulerAngles({35, -30, 0});
    Node* boardCustom = group(scene, "cameraParentBoardCustomize", nullptr, {0, 10, -6});
    boardCustom->setEulerAngles({60, 0, 0});
    nodes.anchors = {menu->handle(), inGame->handle(), top->handle(), custom->handle(),
                     boardCustom->handle()};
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
    meshNode(scene, "checkers", checkers, "Board/checkers", "CheckersTextures/checkers2");
    objects.boardNumbers =
        meshNode(scene, "CanvasBoardNumbers", checkers, "Board/numbers", "Board/numbers")->handle();
    for (int i = 0; i < 4; ++i)
        objects.boardBorders[i] =
            meshNode(scene, "boardBorder" + std::to_string(i + 1) + "parent", nullptr,
                     "Board/border" + std::to_string(i + 1), "Wood/walnut")
                ->handle();
    // The table tops mirror the board and pieces: their material declares the reflection
    // slot that the mirror component fills once it has drawn.
    for (int i = 0; i < 2; ++i) {
        Node* top = meshNode(scene, "table" + std::to_string(i + 1) + "parent", nullptr,
                             "Tables/table" + std::to_string(i + 1) + "top", "Wood/oak");
        platform::Material& wood = *top->get<platform::MeshRenderer>()->material();
        wood.shader = "reflective";
        wood.setTexture(ui::DiffuseReflection::kReflectionSlot, nullptr);
        // A mirror never reflects itself: the top sits on the layer its reflection camera
        // leaves out, else every reflection render would shade the whole top once more
        // (sampling the very texture being drawn) only for the oblique near plane to clip it.
        top->setLayer(ui::DiffuseReflection::kNeverReflectedLayer);
        top->add<ui::DiffuseReflection>();
        objects.tables[i] = top->handle();
    }
    Node* extras = group(scene, "TableExtras");
    objects.tableExtras = extras->handle();
    meshNode(scene, "vase", extras, "Extras/vase", "Extras/ceramic", {-7, 0, 5});
}

void buildTemplates(Scene& scene, BoardObjects& objects) {
    const std::string indicatorNames[3] = {"IndicatorBlueObj", "IndicatorGreenObj",
                                           "IndicatorRedObj"};
    const std::string indicatorImages[3] = {"Indicators/blue", "Indicators/green",
                                            "Indicators/red"};
    for (int i = 0; i < 3; ++i) {
        Node* t = meshNode(scene, indicatorNames[i], nullptr, "Indicators/disc", indicatorImages[i],
                           {}, {0.9f, 1, 0.9f});
        t->setActive(false);
        (i == 0   ? objects.indicatorBlue
         : i == 1 ? objects.indicatorGreen
                  : objects.indicatorRed) = t->handle();
    }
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
    particle->setActive(false);

    for (int set = 1; set <= 3; ++set) {
        const std::string setName = "PiecePrefabs" + std::to_string(set);
        Node* parent = group(scene, setName, nullptr, {0, -50, 0});
        for (int i = 0; i < 12; ++i) {
            Node* t = group(scene, mainScript::piecePrefabsNames[i], parent);
            const std::string code = kPieceCodes[i];
            meshNode(scene, "innerMesh", t, setName + "/" + code,
                     i < 6 ? "PieceTextures/woodLight" : "PieceTextures/woodDark");
            meshNode(scene, "piecesShadow", t, "Shared/pieceShadow", "Shared/pieceShadow",
                     {0, 0.002f, 0}, {0.8f, 1, 0.8f});
            Node* sprite = meshNode(scene, "2dPiece", t, "Shared/spriteQuad",
                                    "Pieces2D/set" + std::to_string(set) + "/" + code,
                                    {0, 0.01f, 0}, {0.9f, 1, 0.9f});
            sprite->setActive(false);
            t->setActive(false);
            objects.piecePrefabs[set - 1][i] = t->handle();
        }
    }
}

}  // namespace

std::string squareName(int file, int rank) {
    return std::string(1, static_cast<char>('a' + file)) + static_cast<char>('1' + rank);
}

mainScript* buildBoardScene(Scene& scene, const GameSceneOptions& options) {
    BoardObjects objects;
    buildCamera(scene, options, objects.camera);
    buildBoard(scene, objects);
    buildTemplates(scene, objects);
    Node* obj = scene.createNode("mainScriptObj");
    obj->add<platform::AudioSource>();
    objects.controllerObject = obj->handle();
    objects.camera.followTarget = obj->handle();
    mainScript* controller = obj->add<mainScript>();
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
