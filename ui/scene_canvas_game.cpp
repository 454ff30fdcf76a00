// The screens over a running game: the HUD, the promotion choice, the pause menu, the two
// game-over screens and the message box. The HUD keeps to the screen's edges and to the
// bands the board leaves free: beside the board on a landscape screen, above and below it on
// a portrait one (the orientation layout switches between the two).
#include <string>

#include "platform/controls.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/board_frame.h"
#include "ui/controller_names.h"
#include "ui/hud_components.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/scene_canvas.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_names.h"
#include "ui/text_fit.h"

namespace chessroom::ui {

using platform::Node;

namespace {

constexpr Placement kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
constexpr HudShape kLandscape = HudShape::Landscape;

// Places `n` where the HUD keeps `item`, in each of the HUD's shapes.
void placeAsHud(orientationLayout& layout, Node* n, HudItem item) {
    layout.add(n, hudPlacement(item, HudShape::Landscape), hudPlacement(item, HudShape::Portrait),
               hudPlacement(item, HudShape::NarrowPortrait));
}

// A HUD card with a player's avatar, name, clock and captured pieces, lit while that player
// is to move. The card's view places its parts for the narrow landscape card or the wide
// portrait one, with or without the clock.
Node* playerCard(CanvasBuilder& b, Node* parent, orientationLayout& layout, int player) {
    const HudItem item = player == 0 ? HudItem::PlayerCard1 : HudItem::PlayerCard2;
    Node* n = b.card(parent, player == 0 ? "PlayerCard1" : "PlayerCard2",
                     hudPlacement(item, kLandscape), palette::kHudCard);
    placeAsHud(layout, n, item);
    n->add<platform::GroupAlpha>()->blocksPointer = false;
    b.avatar(n, "Avatar", cardPartPlacement(CardPart::Avatar, kLandscape), player);
    platform::Text* name =
        b.text(n, "Name", cardPartPlacement(CardPart::Name, kLandscape), "", TextRole::Label);
    name->wordWrap = false;
    name->fontSize = 20;
    platform::Text* turn = b.text(n, "Turn", cardPartPlacement(CardPart::Turn, kLandscape),
                                  "TO MOVE", TextRole::Caption);
    turn->color = palette::kTextDark;
    turn->align = platform::TextAlign::MiddleLeft;
    turn->wordWrap = false;
    platform::Text* clock =
        b.text(n, "Clock", cardPartPlacement(CardPart::Clock, kLandscape), "", TextRole::Label);
    clock->wordWrap = false;
    clock->node()->setActive(false);
    platform::Text* captured = b.text(
        n, "Captured", cardPartPlacement(CardPart::Captured, kLandscape), "", TextRole::Body);
    captured->wordWrap = false;
    captured->fontSize = 30;
    captured->align = platform::TextAlign::MiddleLeft;
    captured->node()->setActive(false);
    auto* view = n->add<hudPlayerCard>();
    view->player = player;
    view->controller = platform::Handle<platform::Component>(b.controller().shared_from_this());
    return n;
}

// A HUD button placed by the HUD's placements in both orientations.
Node* hudButton(CanvasBuilder& b, Node* parent, orientationLayout& layout, HudItem item,
                const char* name, const std::string& label, std::vector<Call> calls) {
    Node* n = b.button(parent, name, hudPlacement(item, kLandscape), label, std::move(calls));
    placeAsHud(layout, n, item);
    return n;
}

}  // namespace

void buildInGame(CanvasBuilder& b, Node* p) {
    auto* layout = p->add<orientationLayout>();
    // The side buttons' parent spans the screen so that its buttons can sit at any edge; it
    // has no graphic, so it takes no taps from the board.
    Node* left = b.rect(p, "LeftSideBtnsParent", kFill);
    Node* undo = b.rect(left, "UndoMoveBtn", hudPlacement(HudItem::Undo, kLandscape));
    b.objects().undoButton = b.button(undo, "Btn", kFill, "UNDO", {{op::undoMove}})->handle();
    placeAsHud(*layout, undo, HudItem::Undo);
    hudButton(b, left, *layout, HudItem::Pause, "PauseBtn", "II", {{op::pauseGameFunction}});
    hudButton(b, p, *layout, HudItem::MoveListButton, "MoveListBtn", "MOVES",
              {{op::toggleMoveList}});
    b.objects().hintButton =
        hudButton(b, p, *layout, HudItem::Hint, "HintBtn", "HINT", {{op::showHint}})->handle();
    // The move list: hidden until the MOVES button shows it; the controller writes its text.
    Node* list = b.card(p, "MoveListPanel", moveListPlacement(kLandscape), palette::kHudCard);
    list->add<platform::GroupAlpha>()->blocksPointer = false;
    layout->add(list, moveListPlacement(kLandscape), moveListPlacement(HudShape::Portrait),
                moveListPlacement(HudShape::NarrowPortrait));
    platform::Text* listText = b.text(
        list, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -12}}, "", TextRole::Caption);
    listText->fontSize = 20;
    listText->align = platform::TextAlign::UpperLeft;
    list->setActive(false);
    b.objects().moveListPanel = list->handle();
    b.objects().moveListText = listText->handleAs<platform::Text>();
    Node* camera =
        hudButton(b, p, *layout, HudItem::View, "CameraBtn", "VIEW", {{op::onClickCameraBtn}});
    // A long press resets the view instead of switching it: the press starts the hold timer,
    // the release stops it, and the click after a completed hold does nothing.
    if (auto* button = camera->get<platform::Button>()) {
        button->onPointerDown.add(
            platform::Binding::to(b.controller(), op::cameraBtnOnPointerDown));
        button->onPointerUp.add(platform::Binding::to(b.controller(), op::cameraBtnOnPointerUp));
    }

    Node* cards = b.rect(p, "PlayerCards", kFill);
    playerCard(b, cards, *layout, 0);
    Node* card2 = playerCard(b, cards, *layout, 1);

    // The banner rests where the HUD keeps a place for it, clear of the cards and of the
    // board, and slides in from the right edge. Landscape stacks the avatar over the message
    // in the narrow column; portrait sets them in one row.
    const Placement bannerAt = hudPlacement(HudItem::Banner, kLandscape);
    Node* notifParent = b.rect(p, "NotificationParent", bannerAt);
    placeAsHud(*layout, notifParent, HudItem::Banner);
    Node* banner = b.card(notifParent, "Notification", kFill, {0.98f, 0.96f, 0.91f, 0.97f});
    const Placement textLandscape{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -33}, {-12, -86}};
    const Placement textPortrait{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-168, -8}};
    // The narrow band has room for the message alone: its avatars take no space.
    const Placement textNarrow{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -4}};
    platform::Text* message = b.text(banner, "Text", textLandscape, "", TextRole::Label);
    message->align = platform::TextAlign::MiddleCenter;
    message->color = palette::kTextDark;
    message->fontSize = 22;
    // A long name or word in the narrow landscape banner takes a smaller font.
    auto* fit = message->node()->add<textFitLine>();
    fit->largest = 22;
    fit->smallest = 14;
    fit->wrap = true;
    layout->add(message->node(), textLandscape, textPortrait, textNarrow);
    const Placement avatarLandscape = kTop.at({0, -12}, {56, 56});
    layout->add(b.image(banner, "Avatar1", avatarLandscape), avatarLandscape,
                kLeft.at({12, 0}, {64, 64}), kLeft.at({8, 0}, {0, 0}));
    layout->add(b.image(banner, "Avatar2", avatarLandscape), avatarLandscape,
                kRight.at({-12, 0}, {64, 64}), kRight.at({-8, 0}, {0, 0}));
    auto* notif = banner->add<notificationScript>();
    notif->mainScriptScript =
        platform::Handle<platform::Component>(b.controller().shared_from_this());
    banner->setActive(false);
    b.objects().notification = banner->handle();

    // The status line under the opponent's card: "Thinking..." pulsing on a dark plate that
    // keeps it readable over the bright room, and the result of a finished game in its place.
    const Placement status = hudPlacement(HudItem::Status, kLandscape);
    Node* statusBack = b.card(p, "BlinkingTextBack", status, palette::kHudCard);
    placeAsHud(*layout, statusBack, HudItem::Status);
    statusBack->setActive(false);
    b.objects().blinkingTextBack = statusBack->handle();
    platform::Text* blinking = b.text(p, "BlinkingText", status, "", TextRole::Label);
    blinking->fontSize = 22;
    blinking->align = platform::TextAlign::MiddleCenter;
    blinking->color = palette::kTextLight;
    blinking->node()->add<platform::GroupAlpha>()->blocksPointer = false;
    blinking->node()->add<blinkingText>();
    blinking->node()->setActive(false);
    b.objects().blinkingText = blinking->node()->handle();
    placeAsHud(*layout, blinking->node(), HudItem::Status);
    Node* result = b.card(p, "ResultBar", status, palette::kHudCard);
    placeAsHud(*layout, result, HudItem::Status);
    platform::Text* resultText = b.text(
        result, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -4}}, "", TextRole::Label);
    resultText->fontSize = 18;
    resultText->align = platform::TextAlign::MiddleCenter;
    result->setActive(false);
    b.objects().resultBar = result->handle();
    b.objects().resultText = resultText->handleAs<platform::Text>();

    Node* fade = b.rect(p, "TurnSwitchFade", kFill);
    auto* fadeImage = fade->add<platform::Image>();
    fadeImage->color = {0.02f, 0.03f, 0.05f, 1};
    fadeImage->raycastTarget = false;
    auto* fadeGroup = fade->add<platform::GroupAlpha>();
    fadeGroup->alpha = 0;
    fadeGroup->blocksPointer = false;
    fade->setActive(false);
    b.objects().turnSwitchFade = fade->handle();

    platform::Text* score =
        b.text(p, "GuiScoreDisplay", kTopRight.at({-150, -24}, {160, 72}), "0", TextRole::Heading);
    score->color = palette::kTitle;
    score->node()->setActive(false);
    b.objects().scoreDisplay = score->node()->handle();
    // Card 2 stands for the second player, whom a solo game does not have.
    if (auto* view = card2->get<hudPlayerCard>()) view->soloMarker = score->node()->handle();
}

void wirePlayerCardNames(platform::Scene& scene) {
    const char* inputs[2] = {"Canvas/AllParent/EnterName/NamePlayer1",
                             "Canvas/AllParent/EnterName/NamePlayer2"};
    const char* cards[2] = {"Canvas/AllParent/InGame/PlayerCards/PlayerCard1",
                            "Canvas/AllParent/InGame/PlayerCards/PlayerCard2"};
    for (int i = 0; i < 2; ++i) {
        Node* card = scene.find(cards[i]);
        Node* input = scene.find(inputs[i]);
        if (!card || !input) continue;
        if (auto* view = card->get<hudPlayerCard>()) view->nameInput = input->handle();
    }
}

void buildPromoteAsk(CanvasBuilder& b, Node* p) {
    // Four pieces side by side, each a picture of the set on the board (the controller shows
    // the mover's colour) over its name; CANCEL (or back) leaves the pawn where it was.
    b.card(p, "PromoteCard", kCenter.at({0, 0}, {640, 420}));
    b.text(p, "Header", kCenter.at({0, 156}, {560, 56}), "PROMOTE TO", TextRole::Heading);
    const char* names[4] = {"QueenBtn", "RookBtn", "BishopBtn", "KnightBtn"};
    const char* labels[4] = {"QUEEN", "ROOK", "BISHOP", "KNIGHT"};
    constexpr float kWidth = 138, kStep = 148;
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * kStep;
        Node* n = b.button(p, names[i], kCenter.at({x, 10}, {kWidth, 190}), labels[i],
                           {with(op::onPromoteAskChoosen, i)},
                           i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary);
        // The caption at the foot, the picture above it.
        if (Node* caption = n->find("Text")) {
            kBottom.at({0, 10}, {kWidth - 12, 36})
                .applyTo(*caption->get<platform::RectTransform>());
            fittedLine(caption->get<platform::Text>(), 16);
        }
        Node* picture = b.image(n, "Piece", kTop.at({0, -12}, {118, 118}));
        b.objects().promotionPieces[static_cast<std::size_t>(i)] =
            picture->getHandle<platform::Image>();
    }
    b.button(p, "CancelBtn", kCenter.at({0, -150}, {280, 64}), "CANCEL", {{op::cancelPromotion}});
}

void buildPause(CanvasBuilder& b, Node* p) {
    // Centred on a canvas of 640 units' height (a small phone's page) with 10 to spare.
    b.card(p, "PauseCard", kCenter.at({0, -10}, {460, 620}));
    b.text(p, "Header", kCenter.at({0, 260}, {420, 56}), "PAUSED", TextRole::Heading);
    platform::Text* stats =
        b.text(p, "PauseStats", kCenter.at({0, 188}, {420, 84}), "", TextRole::Caption);
    stats->fontSize = 22;
    b.objects().pauseStats = stats->handleAs<platform::Text>();
    struct Entry {
        const char* name;
        const char* label;
        Call call;
        float x, width;  // a row of two buttons shares one line
        bool sameRowAsNext;
    };
    const Entry entries[] = {
        {"ResumeBtn", "RESUME", {op::backButtonFunctions}, 0, 360, false},
        {"RestartBtn", "RESTART", {op::askRestartGame}, 0, 360, false},
        {"SettingsBtn", "SETTINGS", {op::goToSettings}, -93, 174, true},
        {"RulesBtn", "RULES", with(op::switchScreen, std::string(screen::Rules)), 93, 174, false},
        {"ResignBtn", "RESIGN", {op::askResign}, -93, 174, true},
        {"OfferDrawBtn", "OFFER DRAW", {op::offerDraw}, 93, 174, false},
        {"ExportPgnBtn", "EXPORT PGN", {op::exportPgn}, -93, 174, true},
        {"ReviewBtn", "REVIEW", {op::openReview}, 93, 174, false},
        {"CopyPgnBtn", "COPY PGN", {op::copyPgn}, -93, 174, true},
        {"CopyFenBtn", "COPY FEN", {op::copyFen}, 93, 174, false},
        {"QuitBtn", "QUIT", {op::askQuitGame}, 0, 360, false},
    };
    // Under the header and the three lines of the game's state (a long name wraps).
    float y = 108;
    for (const Entry& e : entries) {
        const bool resume = std::string(e.name) == "ResumeBtn";
        const bool quit = std::string(e.name) == "QuitBtn";
        Node* button = b.button(
            p, e.name, kCenter.at({e.x, y}, {e.width, resume ? 64.0f : 54.0f}), e.label, {e.call},
            resume ? ButtonStyle::Primary : (quit ? ButtonStyle::Danger : ButtonStyle::Secondary));
        // The controller offers these two only where they can act.
        if (std::string(e.name) == "ResignBtn") b.objects().resignButton = button->handle();
        if (std::string(e.name) == "OfferDrawBtn") b.objects().offerDrawButton = button->handle();
        if (!e.sameRowAsNext) y -= resume ? 76 : 64;
    }
}

void buildGameOver(CanvasBuilder& b, Node* p, bool solo) {
    CanvasObjects& o = b.objects();
    b.card(p, "ResultCard", kCenter.at({0, 0}, {660, 560}));
    platform::Text* title = b.text(p, "Title", kCenter.at({0, solo ? 210.0f : 240.0f}, {620, 64}),
                                   solo ? "GAME OVER" : "GAME COMPLETE", TextRole::Heading);
    title->color = palette::kTitle;
    // A long ending ("... WINS ON TIME") on a narrow phone's page takes a smaller font.
    fittedLine(title, 24);
    if (solo) {
        o.gameOverSolo.title = title->handleAs<platform::Text>();
        b.text(p, "ScoreLabel", kCenter.at({0, 110}, {400, 30}), "SCORE", TextRole::Caption);
        o.gameOverSolo.score =
            b.text(p, "Score", kCenter.at({0, 50}, {400, 90}), "0", TextRole::Title)
                ->handleAs<platform::Text>();
        o.gameOverSolo.bestScore =
            b.text(p, "BestScore", kCenter.at({0, -40}, {400, 50}), "", TextRole::Body)
                ->handleAs<platform::Text>();
    } else {
        o.gameOver.title = title->handleAs<platform::Text>();
        // Who won and how, and the number of moves (set at the end of the game).
        // Two lines where a narrow phone cannot hold the sentence on one.
        platform::Text* result =
            b.text(p, "Result", kCenter.at({0, 182}, {620, 48}), "", TextRole::Body);
        result->fontSize = 20;
        result->wordWrap = true;
        result->align = platform::TextAlign::MiddleCenter;
        o.gameOver.result = result->handleAs<platform::Text>();
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? -160.0f : 160.0f;
            b.card(p, i == 0 ? "Frame1" : "Frame2", kCenter.at({x, 42}, {156, 156}),
                   palette::kCardRow);
            o.gameOver.avatars[i] =
                b.image(p, i == 0 ? "Avatar1" : "Avatar2", kCenter.at({x, 42}, {140, 140}))
                    ->handle();
            platform::Text* name = b.text(p, i == 0 ? "Name1" : "Name2",
                                          kCenter.at({x, -66}, {290, 50}), "", TextRole::Label);
            name->align = platform::TextAlign::MiddleCenter;
            // "Will [ CPU ]" on one line under its avatar, smaller on a narrow phone.
            fittedLine(name, 16);
            o.gameOver.names[i] = name->handleAs<platform::Text>();
        }
        platform::Text* draw =
            b.text(p, "DrawText", kCenter.at({0, 42}, {140, 60}), "DRAW", TextRole::Heading);
        draw->color = palette::kTextMuted;
        o.gameOver.drawText = draw->node()->handle();
        // Hung over the winner's avatar (the controller moves it to the winner's), so it stays
        // just above the picture however large a narrow phone draws it.
        Node* marker = b.card(o.gameOver.avatars[0].get(), "WinnerMarker",
                              kTop.at({0, 46}, {150, 36}), palette::kPrimary);
        platform::Text* winner = b.text(marker, "Text", kFill, "WINNER", TextRole::Label);
        winner->align = platform::TextAlign::MiddleCenter;
        fittedLine(winner, 14);
        winner->color = palette::kTextDark;
        o.gameOver.winnerMarker = marker->handle();
    }
    // The captions of the two buttons, which the controller writes on the two-player screen.
    auto caption = [](Node* button) {
        Node* text = button->find("Text");
        return text ? text->getHandle<platform::Text>() : platform::Handle<platform::Text>();
    };
    const platform::Handle<platform::Text> again =
        caption(b.button(p, "PlayAgainBtn", kCenter.at({-150, -200}, {280, 72}), "PLAY AGAIN",
                         {{op::onClickPlayAgainBtn}}, ButtonStyle::Primary));
    const platform::Handle<platform::Text> menu = caption(b.button(
        p, "MainMenuBtn", kCenter.at({150, -200}, {280, 72}), "MAIN MENU", {{op::quitToMainMenu}}));
    if (!solo)
        b.button(p, "ExportPgnBtn", kCenter.at({-150, -127}, {280, 54}), "EXPORT PGN",
                 {{op::exportPgn}});
    // The final position and every move before it, over the board without the blur.
    // 9 units above the row under it.
    b.button(p, "ReviewBtn", kCenter.at({solo ? 0.0f : 150.0f, -127}, {280, 54}), "REVIEW",
             {{op::openReview}});
    if (!solo) {
        o.gameOver.playAgainText = again;
        o.gameOver.mainMenuText = menu;
    }
}

void buildMessageBox(CanvasBuilder& b, Node* p) {
    // The box grows with its message: the layout stacks the message (whose height the
    // message box component sets from the text) over the button row.
    Node* bg = b.card(p, "BG", kCenter.at({0, 0}, {600, 300}));
    auto* stack = bg->add<platform::VerticalLayout>();
    stack->paddingTop = 44;
    stack->spacing = 36;
    stack->paddingBottom = 32;
    Node* message = b.rect(bg, "Message", kTop.at({0, -44}, {520, 120}));
    auto* t = message->add<platform::Text>();
    t->raycastTarget = false;
    t->fontSize = 26;
    t->font = "DejaVuSans-Bold";
    t->color = palette::kTextLight;
    t->align = platform::TextAlign::MiddleCenter;
    message->add<platform::LayoutElement>();
    Node* buttons = b.rect(bg, "Buttons", kTop.at({0, -200}, {540, 68}));
    // Every two-button question asks before something that cannot be taken back: the safe
    // answer (left, NO) is the highlighted one.
    b.button(buttons, "Btn1", kCenter.at({-132, 0}, {250, 64}), "CANCEL",
             {{op::messageBoxOnCancel}}, ButtonStyle::Primary);
    b.button(buttons, "Btn2", kCenter.at({132, 0}, {250, 64}), "YES", {{op::messageBoxOnYes}},
             ButtonStyle::Danger);
    b.button(buttons, "OkBtn", kCenter.at({0, 0}, {250, 64}), "OK", {{op::messageBoxOnCancel}},
             ButtonStyle::Primary);
    message->add<messageBoxScript>();
}

}  // namespace chessroom::ui
