// The players on the set-up screens: the name inputs and their error markers, the colour
// badges, and the avatar picker.
#include <string>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/controls.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/screen_style.h"

namespace chessroom::game {
namespace {

// The generic "Player" avatar: no picker button, never in conflict with the other player.
constexpr int kGenericAvatar = 10;

bool blank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

void showInInput(const platform::Handle<platform::TextInput>& input, const std::string& text) {
    if (platform::TextInput* i = input.get()) i->setText(text, false);
}

}  // namespace

void mainScript::showPlayersInUI() {
    const ui::CanvasObjects& c = refs_->canvas;
    showInInput(c.nameInputs[0], playerNames[0]);
    showInInput(c.nameInputs[1], playerNames[1]);
    showInInput(c.soloNameInput, playerNames[0]);
    for (const platform::NodeHandle& error : c.nameErrors)
        if (platform::Node* n = error.get()) n->setActive(false);
    setPlayerColorInUI();
}

void mainScript::showNameError(int player, const std::string& val) {
    if (platform::Node* error = refs_->canvas.nameErrors[player == 0 ? 0 : 1].get())
        error->setActive(blank(val));
}

void mainScript::onPlayerNameInputChange1(const std::string& val) {
    showNameError(0, val);
}
void mainScript::onPlayerNameInputChange2(const std::string& val) {
    showNameError(1, val);
}

void mainScript::setPlayerColorInUI() {
    // Each badge's king takes the colour of that player's pieces.
    for (int i = 0; i < 2; ++i) {
        const bool white = (i == 0) == player1isWhite;
        if (platform::Text* king = refs_->canvas.colourBadges[i].get())
            king->color = white ? ui::palette::kPieceWhite : ui::palette::kPieceBlack;
        if (platform::Image* plate = refs_->canvas.colourBadgePlates[i].get())
            plate->color = white ? ui::palette::kBadgeBehindWhite : ui::palette::kBadgeBehindBlack;
    }
    // The chosen colour's button is lit like a primary button, the other one is plain.
    for (int i = 0; i < 2; ++i) {
        const bool chosen = (i == 0) == player1isWhite;
        platform::Node* button = refs_->canvas.colourButtons[i].get();
        if (!button) continue;
        if (platform::Node* n = button->find("Face"))
            if (auto* face = n->get<platform::Image>())
                face->color = chosen ? ui::palette::kPrimary : ui::palette::kSecondary;
        if (auto* edge = button->get<platform::Image>())
            edge->color = chosen ? ui::palette::kPrimaryEdge : ui::palette::kSecondaryEdge;
        if (platform::Node* n = button->find("Text"))
            if (auto* caption = n->get<platform::Text>())
                caption->color = chosen ? ui::palette::kTextDark : ui::palette::kTextLight;
    }
}

void mainScript::goToSelectAvatar(int val) {
    avatarPlayerToChoose = val == 1 ? 1 : 0;
    applyPlayerNamesInputData();
    if (platform::Text* title = refs_->canvas.selectAvatarTitle.get())
        title->setText("Choose Avatar [ " + shownName(avatarPlayerToChoose) + " ]");
    switchScreen(ui::screen::SelectAvatar);
}

void mainScript::onAvatarSelected(int val) {
    if (val < 0 || val > kGenericAvatar) return;  // not an avatar: nothing changes
    const int k = avatarPlayerToChoose == 1 ? 1 : 0;
    // Two players never share a picture.
    if (val != kGenericAvatar && val == chosenAvatar[1 - k] && modeType != SOLO) {
        messageBoxOk("This Avatar is already chosen by your opponent. Please choose another one.",
                     "");
        return;
    }
    // A name that is still the old avatar's default follows the new avatar; a typed one stays.
    const bool defaultName =
        playerNames[k].empty() || playerNames[k] == avatarNames[chosenAvatar[k]];
    const ui::CanvasObjects& c = refs_->canvas;
    if (modeType == SOLO) {
        // The solo player, shown on both name screens.
        if (defaultName) {
            playerNames[k] = avatarNames[val];
            showInInput(c.soloNameInput, playerNames[k]);
            showInInput(c.nameInputs[0], playerNames[k]);
        }
        chosenAvatar[k] = val;
        switchScreen(ui::screen::EnterNameSolo);
    } else {
        // Player 1's typed name is never replaced here.
        if (k == 1 && defaultName) {
            playerNames[1] = avatarNames[val];
            showInInput(c.nameInputs[1], playerNames[1]);
        }
        chosenAvatar[k] = val;
        switchScreen(ui::screen::EnterName);
    }
    // The avatar pictures of the name screens follow chosenAvatar by themselves.
    playSoundFX("Sounds/buttonClick", 1);
}

}  // namespace chessroom::game
