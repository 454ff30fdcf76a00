#include "ui/scene_canvas.h"

#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/hud_components.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/screen_names.h"

namespace chessroom::ui {
namespace {

using platform::Binding;
using platform::Component;
using platform::Node;
using platform::OpArg;
using platform::Scene;
using platform::Vec2;

// One operation a button calls, with its fixed argument if it has one.
struct Call {
    const char* op;
    OpArg arg = {};
    bool fixed = false;
};
Call with(const char* op, OpArg arg) {
    return {op, std::move(arg), true};
}

class CanvasBuilder {
  public:
    CanvasBuilder(Scene& scene, Component& controller) : scene_(scene), controller_(controller) {}

    Node* rect(Node* parent, const char* name, Vec2 pos, Vec2 size) {
        Node* n = scene_.createNode(name, parent);
        auto* r = n->add<platform::RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return n;
    }
    Node* panel(Node* parent, const char* name, bool shieldsBoard) {
        Node* n = scene_.createNode(name, parent);
        n->add<platform::RectTransform>()->fillParent();
        if (shieldsBoard) n->add<platform::Image>()->color = {0.05f, 0.05f, 0.08f, 0.6f};
        return n;
    }
    platform::Text* text(Node* parent, const char* name, Vec2 pos, Vec2 size,
                         const std::string& value) {
        Node* n = rect(parent, name, pos, size);
        auto* t = n->add<platform::Text>();
        t->raycastTarget = false;
        t->setText(value);
        t->fontSize = 24;
        return t;
    }
    Node* button(Node* parent, const char* name, Vec2 pos, const std::string& label,
                 std::vector<Call> calls, Vec2 size = {220, 56}) {
        Node* n = rect(parent, name, pos, size);
        n->add<platform::Image>()->color = {0.85f, 0.75f, 0.55f, 1};
        auto* b = n->add<platform::Button>();
        for (Call& c : calls)
            b->onClick.add(c.fixed ? Binding::withArg(controller_, c.op, std::move(c.arg))
                                   : Binding::to(controller_, c.op));
        text(n, "Text", {0, 0}, size, label);
        return n;
    }
    Node* toggle(Node* parent, const char* name, Vec2 pos, const std::string& label,
                 const char* op) {
        Node* n = rect(parent, name, pos, {300, 48});
        n->add<platform::Image>();
        auto* t = n->add<platform::Toggle>();
        t->onValueChanged.add(Binding::to(controller_, op));
        rect(n, "Background", {-130, 0}, {40, 40})->add<platform::Image>()->raycastTarget = false;
        text(n, "Label", {20, 0}, {240, 48}, label);
        return n;
    }
    Node* slider(Node* parent, const char* name, Vec2 pos, float lo, float hi, const char* op) {
        Node* n = rect(parent, name, pos, {300, 40});
        n->add<platform::Image>();
        auto* s = n->add<platform::Slider>();
        s->minValue = lo;
        s->maxValue = hi;
        s->wholeNumbers = true;
        s->setValue(lo, false);
        s->onValueChanged.add(Binding::to(controller_, op));
        return n;
    }
    Node* input(Node* parent, const char* name, Vec2 pos) {
        Node* n = rect(parent, name, pos, {320, 50});
        n->add<platform::Image>()->color = {1, 1, 1, 1};
        auto* in = n->add<platform::TextInput>();
        in->characterLimit = 16;
        return n;
    }
    Node* image(Node* parent, const char* name, Vec2 pos, Vec2 size) {
        Node* n = rect(parent, name, pos, size);
        n->add<platform::Image>()->raycastTarget = false;
        return n;
    }
    Node* backButton(Node* parent) {
        return button(parent, "BackBtn", {-520, 300}, "BACK", {{"backButtonFunctions"}}, {160, 56});
    }

    void mainMenu(Node* p) {
        text(p, "GameName", {0, 250}, {600, 80}, "CHESS ROOM");
        Node* contents =
            rect(rect(p, "ButtonsParent", {0, -40}, {300, 500}), "Contents", {0, 0}, {300, 500});
        button(contents, "StartBtn", {0, 180}, "PLAY",
               {with("switchScreen", std::string("ModeTypeSelect"))});
        button(contents, "ContinueBtn", {0, 110}, "CONTINUE", {{"onClickContinueBtn"}});
        button(contents, "SettingsBtn", {0, 40}, "SETTINGS", {{"goToSettings"}});
        button(contents, "CustomizeBtn", {0, -30}, "CUSTOMIZE", {{"goToCustomize"}});
        button(contents, "StatsBtn", {0, -100}, "STATS",
               {with("switchScreen", std::string("Stats"))});
        button(contents, "AboutBtn", {0, -170}, "ABOUT",
               {with("switchScreen", std::string("About"))});
        button(contents, "HighScoresBtn", {0, -240}, "HIGH SCORES",
               {with("switchScreen", std::string("HighScores"))});
        button(p, "CloseBtn", {560, 300}, "X", {{"askCloseGame"}}, {60, 60});
    }
    void modeTypeSelect(Node* p) {
        backButton(p);
        button(p, "VsCpuBtn", {0, 60}, "HUMAN vs CPU",
               {with("setModeType", 0), with("switchScreen", std::string("EnterName"))});
        button(p, "VsHumanBtn", {0, -20}, "HUMAN vs HUMAN",
               {with("setModeType", 1), with("switchScreen", std::string("EnterName"))});
        button(p, "SoloBtn", {0, -100}, "SOLO",
               {with("setModeType", 2), with("switchScreen", std::string("EnterNameSolo"))});
    }
    void enterName(Node* p) {
        backButton(p);
        text(p, "Title2", {0, 300}, {600, 60}, "HUMAN vs CPU");
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? -300.0f : 300.0f;
            Node* name = input(p, i == 0 ? "NamePlayer1" : "NamePlayer2", {x, 200});
            text(name, "Error", {0, -40}, {320, 30}, "")->node()->setActive(false);
            image(p, i == 0 ? "AvatarPlayer1" : "AvatarPlayer2", {x, 100}, {100, 100});
            Node* colour = rect(p, i == 0 ? "ColorPlayer1" : "ColorPlayer2", {x, 20}, {60, 60});
            image(colour, "Image", {0, 0}, {60, 60});
        }
        button(p, "ColorWhiteBtn", {-120, 20}, "WHITE", {with("onPlayerColorSelected", 0)},
               {160, 50});
        button(p, "ColorBlackBtn", {120, 20}, "BLACK", {with("onPlayerColorSelected", 1)},
               {160, 50});
        Node* options = rect(p, "OptionsGroup", {0, -130}, {600, 220});
        Node* group = rect(options, "Group", {0, 0}, {600, 220});
        slider(rect(group, "CommonGroup", {0, 50}, {600, 60}), "ToPromoteSlider", {0, 0}, 0, 4,
               "onToPromoteSliderValueChange");
        slider(rect(group, "ForSinglePlayer", {0, -30}, {600, 60}), "AILevelSlider", {0, 0}, 1, 4,
               "onAILevelSliderValueChange");
        button(p, "StartGameBtn", {0, -290}, "START",
               {{"savePlayersData"}, {"onClickStartGameBtn"}});
    }
    void enterNameSolo(Node* p) {
        backButton(p);
        Node* group = rect(rect(p, "Bg", {0, 0}, {600, 400}), "Group", {0, 0}, {600, 400});
        image(group, "AvatarPlayer1", {0, 100}, {100, 100});
        input(group, "NamePlayer1", {0, 0});
        button(p, "StartGameBtn", {0, -200}, "START",
               {{"savePlayersData"}, {"onClickStartGameBtn"}});
    }
    void selectAvatar(Node* p) {
        backButton(p);
        text(p, "Title", {0, 300}, {600, 60}, "SELECT AVATAR");
        Node* avatars = rect(p, "Avatars", {0, 0}, {1000, 400});
        for (int i = 0; i < 10; ++i) {
            Node* a = rect(avatars, std::to_string(i).c_str(),
                           {-400.0f + 200.0f * (i % 5), i < 5 ? 100.0f : -100.0f}, {120, 120});
            a->add<platform::Image>();
        }
    }
    void settings(Node* p) {
        backButton(p);
        toggle(p, "SoundToggle", {0, 200}, "SOUND", "onSoundEnabledToggle");
        toggle(p, "ShowLegalMovesToggle", {0, 140}, "LEGAL MOVES", "onShowLegalMovesToggle");
        toggle(p, "ShowLastMoveToggle", {0, 80}, "LAST MOVE", "onShowLastMoveToggle");
        toggle(p, "UndoToggle", {0, 20}, "UNDO", "onUndoEnabledToggle");
        toggle(p, "CameraLockToggle", {0, -40}, "CAMERA LOCK", "onCameraLockToggle");
        toggle(p, "TurnOrientationToggle", {0, -100}, "TURN ORIENTATION",
               "onTurnOrientationToggle");
        Node* music = rect(p, "MusicSlider", {0, -170}, {300, 40});
        music->add<platform::Image>();
        music->add<platform::Slider>()->onValueChanged.add(
            Binding::to(controller_, "onMusicSliderValueChange"));
        button(p, "ResetStatsBtn", {0, -240}, "RESET STATS", {{"askResetStats"}});
        button(p, "ResetGameBtn", {0, -310}, "RESET ALL", {{"askResetGame"}});
    }
    void customize(Node* p) {
        backButton(p);
        button(p, "PiecesBtn", {-520, 0}, "PIECES", {{"onClickChangePiecesTexture"}}, {200, 56});
    }
    void stats(Node* p) {
        backButton(p);
        text(p, "StatsText", {0, 0}, {800, 500}, "");
    }
    void inGame(Node* p) {
        Node* left = rect(p, "LeftSideBtnsParent", {-560, 0}, {140, 600});
        Node* undo = rect(left, "UndoMoveBtn", {0, -100}, {120, 60});
        button(undo, "Btn", {0, 0}, "UNDO", {{"undoMove"}}, {120, 60});
        button(left, "PauseBtn", {0, 250}, "II", {{"pauseGameFunction"}}, {120, 60});
        button(p, "CameraBtn", {560, 250}, "CAM", {{"onClickCameraBtn"}}, {120, 60});

        Node* notifParent = rect(p, "NotificationParent", {0, 0}, {1280, 720});
        Node* banner = rect(notifParent, "Notification", {0, 320}, {700, 70});
        banner->add<platform::Image>()->raycastTarget = false;
        platform::Text* message = text(banner, "Text", {0, 0}, {560, 60}, "");
        message->node()->add<platform::LayoutElement>();
        image(banner, "Avatar1", {-310, 0}, {60, 60});
        image(banner, "Avatar2", {310, 0}, {60, 60});
        auto* notif = banner->add<notificationScript>();
        notif->mainScriptScript = platform::Handle<Component>(controller_.shared_from_this());
        banner->setActive(false);

        platform::Text* blinking = text(p, "BlinkingText", {0, -320}, {400, 50}, "");
        blinking->node()->add<platform::GroupAlpha>()->blocksPointer = false;
        blinking->node()->add<blinkingText>();
        blinking->node()->setActive(false);

        Node* fade = rect(p, "TurnSwitchFade", {0, 0}, {1280, 720});
        fade->get<platform::RectTransform>()->fillParent();
        auto* fadeImage = fade->add<platform::Image>();
        fadeImage->color = {0, 0, 0, 1};
        fadeImage->raycastTarget = false;
        auto* fadeGroup = fade->add<platform::GroupAlpha>();
        fadeGroup->alpha = 0;
        fadeGroup->blocksPointer = false;
        fade->setActive(false);

        text(p, "GuiScoreDisplay", {560, -300}, {140, 50}, "0")->node()->setActive(false);
    }
    void promoteAsk(Node* p) {
        const char* names[4] = {"QueenBtn", "RookBtn", "BishopBtn", "KnightBtn"};
        const char* labels[4] = {"QUEEN", "ROOK", "BISHOP", "KNIGHT"};
        for (int i = 0; i < 4; ++i)
            button(p, names[i], {-360.0f + 240.0f * i, 0}, labels[i],
                   {with("onPromoteAskChoosen", i)}, {200, 80});
    }
    void pause(Node* p) {
        text(p, "PauseStats", {0, 220}, {600, 100}, "");
        button(p, "ResumeBtn", {0, 100}, "RESUME", {{"backButtonFunctions"}});
        button(p, "RestartBtn", {0, 30}, "RESTART", {{"askRestartGame"}});
        button(p, "SettingsBtn", {0, -40}, "SETTINGS", {{"goToSettings"}});
        button(p, "RulesBtn", {0, -110}, "RULES", {with("switchScreen", std::string("Rules"))});
        button(p, "QuitBtn", {0, -180}, "QUIT", {{"askQuitGame"}});
    }
    void gameOver(Node* p, bool solo) {
        text(p, "Title", {0, 280}, {800, 70}, solo ? "GAME OVER" : "GAME COMPLETE");
        if (solo) {
            text(p, "Score", {0, 150}, {400, 60}, "0");
            text(p, "BestScore", {0, 90}, {400, 60}, "");
        } else {
            image(p, "Avatar1", {-250, 120}, {140, 140});
            image(p, "Avatar2", {250, 120}, {140, 140});
            text(p, "Name1", {-250, 20}, {300, 50}, "");
            text(p, "Name2", {250, 20}, {300, 50}, "");
            text(p, "DrawText", {0, 120}, {200, 50}, "DRAW");
            image(p, "WinnerMarker", {-250, 220}, {80, 40});
        }
        Node* play =
            button(p, "PlayAgainBtn", {-150, -220}, "PLAY AGAIN", {{"onClickPlayAgainBtn"}});
        Node* menu = button(p, "MainMenuBtn", {150, -220}, "MAIN MENU", {{"quitToMainMenu"}});
        (void)play;
        (void)menu;
    }
    void messageBox(Node* p) {
        Node* bg = rect(p, "BG", {0, 0}, {700, 400});
        bg->add<platform::Image>()->color = {0.95f, 0.92f, 0.85f, 1};
        Node* message = rect(bg, "Message", {0, 60}, {640, 200});
        auto* t = message->add<platform::Text>();
        t->raycastTarget = false;
        t->fontSize = 24;
        message->add<platform::LayoutElement>();
        Node* buttons = rect(bg, "Buttons", {0, -120}, {640, 80});
        button(buttons, "Btn1", {-160, 0}, "CANCEL", {{"messageBoxOnCancel"}});
        button(buttons, "Btn2", {160, 0}, "YES", {{"messageBoxOnYes"}});
        button(buttons, "OkBtn", {0, 0}, "OK", {{"messageBoxOnCancel"}});
        message->add<messageBoxScript>();
    }

    Node* build() {
        Node* canvas = scene_.createNode("Canvas");
        canvas->add<platform::Canvas>();
        canvas->add<platform::RectTransform>()->fillParent();
        Node* all = scene_.createNode("AllParent", canvas);
        all->add<platform::RectTransform>()->fillParent();
        for (std::string_view screen : kScreenNames) {
            const std::string name(screen);
            Node* p = panel(all, name.c_str(), name != "InGame");
            if (name == "MainMenu")
                mainMenu(p);
            else if (name == "ModeTypeSelect")
                modeTypeSelect(p);
            else if (name == "EnterName")
                enterName(p);
            else if (name == "EnterNameSolo")
                enterNameSolo(p);
            else if (name == "SelectAvatar")
                selectAvatar(p);
            else if (name == "Settings")
                settings(p);
            else if (name == "Customize")
                customize(p);
            else if (name == "Stats")
                stats(p);
            else if (name == "InGame")
                inGame(p);
            else if (name == "PromoteAsk")
                promoteAsk(p);
            else if (name == "Pause")
                pause(p);
            else if (name == "GameOver")
                gameOver(p, false);
            else if (name == "GameOverSolo")
                gameOver(p, true);
            else if (name == "MessageBox")
                messageBox(p);
            else if (name != "Help")
                backButton(p);  // About, Rules, HighScores, Console
            p->setActive(false);
        }
        return canvas;
    }

  private:
    Scene& scene_;
    Component& controller_;
};

void collectControls(Node* n, std::vector<platform::Control*>& out) {
    for (platform::Component* c : n->components())
        if (auto* control = dynamic_cast<platform::Control*>(c)) out.push_back(control);
    for (Node* child : n->children()) collectControls(child, out);
}

}  // namespace

Node* buildCanvas(Scene& scene, Component& controller) {
    return CanvasBuilder(scene, controller).build();
}

bool checkCanvasBindings(Scene& scene) {
    Node* canvas = scene.find("Canvas");
    if (!canvas) return false;
    std::vector<platform::Control*> controls;
    collectControls(canvas, controls);
    bool ok = true;
    for (platform::Control* c : controls) ok = c->checkBindings() && ok;
    return ok;
}

}  // namespace chessroom::ui
