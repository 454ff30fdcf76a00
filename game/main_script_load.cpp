// The LOAD screen: the games kept in the games folder, newest first, a page of rows at a time.
// A row opens its game in the review over the board; the game in progress (and the saved
// game) is left as it is, and closing the review comes back to the list. A file that cannot
// be read or played is a message on screen, and the list stays.
#include <filesystem>

#include "game/game_archive.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/widgets.h"
#include "ui/text_fit.h"

namespace chessroom::game {

namespace {

constexpr int kRows = ui::CanvasObjects::kLoadRows;

}  // namespace

void mainScript::goToLoadGame() {
    keptGamesListed = listKeptGames(gamesFolderInUse());
    keptGamesPage = 0;
    showKeptGamesPage();
    gameNameOut();
    switchScreen(ui::screen::LoadGame);
}

void mainScript::loadGamePage(int step) {
    const int pages = (static_cast<int>(keptGamesListed.size()) + kRows - 1) / kRows;
    const int page = keptGamesPage + (step < 0 ? -1 : 1);
    if (page < 0 || page >= pages) return;
    keptGamesPage = page;
    showKeptGamesPage();
}

void mainScript::showKeptGamesPage() {
    const ui::CanvasObjects::LoadGame& o = refs_->canvas.loadGame;
    const int count = static_cast<int>(keptGamesListed.size());
    const int pages = (count + kRows - 1) / kRows;
    for (int i = 0; i < kRows; ++i) {
        const int index = keptGamesPage * kRows + i;
        const bool shown = index < count;
        if (platform::Node* row = o.rows[static_cast<std::size_t>(i)].get()) row->setActive(shown);
        const KeptGame* kept = shown ? &keptGamesListed[static_cast<std::size_t>(index)] : nullptr;
        // Long names end in an ellipsis rather than running out of the row.
        if (platform::Text* t = o.rowTexts[static_cast<std::size_t>(i)].get())
            ui::setTextFitted(*t, kept ? kept->summary : "");
        if (platform::Text* t = o.rowDetails[static_cast<std::size_t>(i)].get())
            t->setText(kept ? kept->details : "");
    }
    if (platform::Text* t = o.empty.get()) t->node()->setActive(count == 0);
    if (platform::Node* n = o.previous.get()) n->setActive(keptGamesPage > 0);
    if (platform::Node* n = o.next.get()) n->setActive(keptGamesPage + 1 < pages);
    if (platform::Text* t = o.page.get())
        t->setText(pages > 1 ? std::to_string(keptGamesPage + 1) + " / " + std::to_string(pages)
                             : "");
}

void mainScript::openKeptGame(int row) {
    const int index = keptGamesPage * kRows + row;
    if (row < 0 || row >= kRows || index >= static_cast<int>(keptGamesListed.size())) return;
    const KeptGame& kept = keptGamesListed[static_cast<std::size_t>(index)];
    LoadedGame game = loadPgnFile(kept.path, 1);
    // A text the reader finds no move in (garbage, a cut file) has nothing to review.
    if (game.error.empty() && game.moves.empty())
        game.error = std::filesystem::path(kept.path).filename().string() +
                     " holds no moves to review. Open it in a text editor to see what it holds.";
    if (!game.error.empty()) {
        messageBoxOk("THAT GAME CANNOT BE OPENED.\n" + game.error, "");
        return;
    }
    rules::ChessManager chess;
    applyLoadedGame(game, chess);
    // The game's own view of the board, turned for White.
    resetCueAndCamDirection(false, false, false);
    std::string result;
    for (const auto& [name, value] : game.tags)
        if (name == "Result") result = value;
    startReview(
        chess, ui::screen::LoadGame,
        result.empty() || result == "*" ? "REVIEW\nSAVED GAME" : "REVIEW\nRESULT " + result);
}

std::string mainScript::gamesFolderInUse() {
    const std::string path = prefs().path();
    if (path.empty()) return "";
    return (std::filesystem::path(path).parent_path() / "games").string();
}

}  // namespace chessroom::game
