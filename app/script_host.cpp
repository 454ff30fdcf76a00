/*
 * Carries out script commands on a game session: it aims and sends pointer input, waits for
 * conditions, prints the game's state and plays whole games by itself. World positions go through
 * the game camera to screen points, and the input then takes effect as runFrame() steps the
 * session by a fixed time. Commands return an empty string on success and otherwise the error
 * text, while conditionHolds() and printLine() report errors through their `error` argument.
 * autoplay() builds on the same taps and waits that scripts use, and runScriptFile() ties session,
 * host and runner together and turns the outcome into an exit code.
 */
#include "app/script_host.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/layout_report.h"
#include "engine/chess_engine.h"
#include "game/board_picking.h"
#include "game/kept_game.h"
#include "game/main_script.h"
#include "game/pref_keys.h"
#include "online/tg_high_scores_script.h"
#include "platform/camera.h"
#include "platform/controls.h"
#include "platform/picking.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "ui/settings_components.h"

namespace chessroom::app {
namespace {

using game::mainScript;

// The high-score client of the scene, or nullptr (with `error` set) when there is none.
online::tgHighScoresScript* highScoresOf(game::GameSession& session, std::string& error) {
    platform::Node* n = session.runtime().scene().find("HighScoresScriptObj");
    auto* client = n ? n->get<online::tgHighScoresScript>() : nullptr;
    if (!client) error = "the scene has no high-score client (object \"HighScoresScriptObj\")";
    return client;
}

// Only lower-case names pass, so "E4" is refused. Callers check this before using the text as a
// board position.
bool isSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// The argument text converted to the kind the operation takes.
std::string parseArg(platform::ArgKind kind, const std::optional<std::string>& text,
                     platform::OpArg& out) {
    using platform::ArgKind;
    // An operation without an argument refuses one that is given, so a mistaken script line fails
    // instead of having its argument dropped.
    if (kind == ArgKind::None) {
        if (text) return "takes no argument";
        out = std::monostate{};
        return "";
    }
    if (!text) return std::string("needs a ") + platform::argKindName(kind) + " argument";
    const std::string& t = *text;
    switch (kind) {
        case ArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // from_chars stops at the first character it cannot use, so the end has to be compared
            // as well: "12x" would otherwise pass as 12. Leading blanks, a plus sign and numbers
            // too large for an int are refused too.
            if (ec != std::errc() || p != t.data() + t.size()) return "needs a whole number";
            out = v;
            return "";
        }
        case ArgKind::Float: {
            char* end = nullptr;
            const float v = std::strtof(t.c_str(), &end);
            // The test for empty text is needed because strtof then stops at the very start, which
            // is also the end, and would pass as 0.
            if (t.empty() || end != t.c_str() + t.size()) return "needs a number";
            out = v;
            return "";
        }
        case ArgKind::Bool:
            if (t == "true" || t == "1")
                out = true;
            else if (t == "false" || t == "0")
                out = false;
            else
                return "needs true or false";
            return "";
        // The remaining kinds take the text unchanged.
        default:
            out = t;
            return "";
    }
}

// Rough heights of the pieces' bodies by piece letter, for scenes whose pieces carry no body
// collider to measure.
float pieceHeightGuess(char letter) {
    // The letters are case-sensitive: the pawn is a small 'p', the other pieces are capitals.
    // Anything else, such as the '?' of an unreadable code, gets the middling default.
    switch (letter) {
        case 'p':
            return 0.75f;
        case 'R':
            return 0.82f;
        case 'N':
            return 1.0f;
        case 'B':
            return 1.12f;
        case 'Q':
            return 1.3f;
        case 'K':
            return 1.5f;
        default:
            return 0.8f;
    }
}

// Frames a script drag takes from the press to the release.
constexpr int kDragFrames = 8;

// Moves of a moves list ("e2e4e7e8[Q]" counts 2).
int plyCount(const std::string& moves) {
    // A plain move takes 4 characters and a promotion 7. In "e2e4e7e8[Q]" position 4 holds 'e', so
    // the step is 4; position 8 holds '[', so the step is 7 and ends at 11, the length, with n =
    // 2. A tail shorter than 4 characters is not counted.
    int n = 0;
    for (std::size_t p = 0; p + 4 <= moves.size(); ++n)
        p += (p + 4 < moves.size() && moves[p + 4] == '[') ? 7 : 4;
    return n;
}

}  // namespace

// The helper engine chooses the moves of the human side in playOneGame(). The session is held for
// the host's whole life and must outlive it.
GameScriptHost::GameScriptHost(game::GameSession& session, double fixedDt)
    : session_(session),
      fixedDt_(fixedDt),
      helperEngine_(std::make_unique<Mirelk::Chess::Engine::ChessEngine>(false)) {}

// Defined here, where chess_engine.h makes the engine a complete type, as deleting helperEngine_
// requires.
GameScriptHost::~GameScriptHost() = default;

// Each frame advances the game by fixedDt_ whatever the real time taken, so the waits of a script
// are measured in game time.
void GameScriptHost::runFrame() {
    session_.step(fixedDt_);
}

// False means there is no camera, or the point lies behind it or outside the screen. With a
// camera, `point` is filled in even then, so callers must go by the result and not by the point.
bool GameScriptHost::screenPointOf(platform::Vec3 world, platform::Vec2& point) const {
    mainScript* m = session_.controller();
    platform::Camera* cam = m ? m->gameCamera() : nullptr;
    if (!cam) return false;
    const platform::Vec2 screen = session_.runtime().screenSize();
    const platform::Vec3 p = cam->worldToScreenPoint(world, screen);
    point = {p.x, p.y};
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

bool GameScriptHost::squareScreenPoint(const std::string& square, platform::Vec2& point) const {
    mainScript* m = session_.controller();
    return m && screenPointOf(m->getPiecePosition(square), point);
}

// Each candidate is checked against squareAtPointer(), the game's own reading of a pointer
// position, because a tall piece in front can cover the square's centre.
bool GameScriptHost::tapPointFor(const std::string& square, platform::Vec2& point) const {
    mainScript* m = session_.controller();
    if (!m) return false;
    // A finger aims at what it sees: the body of the piece standing there, or a part of the
    // square that no piece in front hides. The first point the game reads as the square wins.
    for (float fraction : {0.55f, 0.8f, 0.3f})
        if (pieceScreenPoint(square, fraction, point) && m->squareAtPointer(point) == square)
            return true;
    // The nine points are the centre, the four sides and the four corners at 0.35 from it along x
    // and z, tried in that order.
    const platform::Vec3 centre = m->getPiecePosition(square);
    for (const platform::Vec3 offset :
         {platform::Vec3{0, 0, 0}, platform::Vec3{0, 0, -0.35f}, platform::Vec3{0, 0, 0.35f},
          platform::Vec3{-0.35f, 0, 0}, platform::Vec3{0.35f, 0, 0},
          platform::Vec3{-0.35f, 0, -0.35f}, platform::Vec3{0.35f, 0, -0.35f},
          platform::Vec3{-0.35f, 0, 0.35f}, platform::Vec3{0.35f, 0, 0.35f}})
        if (screenPointOf(centre + offset, point) && m->squareAtPointer(point) == square)
            return true;
    // When no candidate reads as the square, the centre is used all the same if it is on the
    // screen. The tap may then hit another square, which playOneGame() notices by the missing
    // move.
    return squareScreenPoint(square, point);
}

// `fraction` runs from 0 at the foot of the piece to 1 at its top. Missing and inactive pieces
// give false.
bool GameScriptHost::pieceScreenPoint(const std::string& square, float fraction,
                                      platform::Vec2& point) const {
    mainScript* m = session_.controller();
    platform::Node* pieces = session_.runtime().scene().find("PiecesParent");
    platform::Node* piece = pieces ? pieces->find("Piece_" + square) : nullptr;
    if (!m || !piece || !piece->activeInHierarchy()) return false;
    // The body, where the pieces have one, gives the body's height; its axis runs through
    // every slice.
    if (const float top = game::pieceBodyTop(*piece); top > 0) {
        // The body node is used without a further test: this relies on pieceBodyTop() being
        // positive only for a piece that has one.
        const platform::Node* body = piece->find(game::kPieceBodyName);
        return screenPointOf(body->transformPoint({0, fraction * top, 0}), point);
    }
    // The second character of a two-character code is the piece letter. A king without a body, at
    // fraction 0.5, is aimed at 0.75 above its position.
    const std::string code = m->cgManager->whatAt(square);
    const float height = pieceHeightGuess(code.size() == 2 ? code[1] : '?');
    return screenPointOf(piece->position() + platform::Vec3{0, fraction * height, 0}, point);
}

std::string GameScriptHost::touchText(float pixelsPerReported) const {
    return touchReport(session_.runtime().scene(), session_.runtime().screenSize(),
                       pixelsPerReported);
}

std::string GameScriptHost::layoutText(float pixelsPerReported) const {
    mainScript* m = session_.controller();
    platform::Camera* cam = m ? m->gameCamera() : nullptr;
    const platform::Vec2 screen = session_.runtime().screenSize();
    // Without a camera these two lists stay empty, and the report still covers the controls.
    std::vector<LayoutBox> squares, pieces;
    if (cam) {
        squares = squareBoxes(session_.runtime().scene(), *cam, screen);
        pieces = pieceBoxes(session_.runtime().scene(), *cam, screen);
    }
    return layoutReport(squares, controlBoxes(session_.runtime().scene(), screen), pieces,
                        pixelsPerReported);
}

// Press and release fall in separate frames, so the game gets a step with the pointer down before
// it sees it go up. The call therefore costs two frames of game time.
std::string GameScriptHost::tapSquare(const std::string& square) {
    if (!isSquare(square)) return "tap needs a square name from a1 to h8, not '" + square + "'";
    platform::Vec2 point;
    if (!tapPointFor(square, point)) return "square " + square + " is not on the screen";
    platform::Input& in = session_.runtime().input();
    in.pressPointer(point);
    runFrame();
    in.releasePointer(point);
    runFrame();
    return "";
}

// Unlike tapSquare(), this does not ask which square the game reads at the point. It taps the head
// as seen, so the outcome shows how the game itself understands such a tap.
std::string GameScriptHost::tapPieceHead(const std::string& square) {
    if (!isSquare(square)) return "taphead needs a square name from a1 to h8, not '" + square + "'";
    platform::Vec2 point;
    // Just below the top: the part of the body a finger aims at.
    if (!pieceScreenPoint(square, 0.9f, point))
        return "no piece on " + square + " shows its head on the screen";
    platform::Input& in = session_.runtime().input();
    in.pressPointer(point);
    runFrame();
    in.releasePointer(point);
    runFrame();
    return "";
}

// A drag takes ten frames: one for the press, kDragFrames moves and one for the release. The start
// is halfway up the piece, the end is the centre of the target square, with no check for a piece
// in front of it.
std::string GameScriptHost::dragPiece(const std::string& from, const std::string& to) {
    if (!isSquare(from) || !isSquare(to))
        return "drag needs square names from a1 to h8, not '" + from + "' '" + to + "'";
    platform::Vec2 start, end;
    if (!pieceScreenPoint(from, 0.5f, start)) return "no piece on " + from + " is on the screen";
    if (!squareScreenPoint(to, end)) return "square " + to + " is not on the screen";
    platform::Input& in = session_.runtime().input();
    in.pressPointer(start);
    runFrame();
    for (int i = 1; i <= kDragFrames; ++i) {
        // t goes from 1/8 to 1, so the pointer already rests on the target for a frame before the
        // release.
        const float t = static_cast<float>(i) / kDragFrames;
        in.movePointer(start + (end - start) * t);
        runFrame();
    }
    in.releasePointer(end);
    runFrame();
    return "";
}

// Success means that the click was sent to the centre of the control's rectangle, not that the
// control reacted.
std::string GameScriptHost::clickPath(const std::string& path) {
    platform::Node* n = session_.runtime().scene().find(path);
    if (!n) return "no scene object at '" + path + "'";
    auto* control = n->get<platform::Control>();
    auto* rect = n->get<platform::RectTransform>();
    if (!control || !rect) return "'" + path + "' is not a button or toggle";
    // A hidden control takes no click: the press lands on whatever is there instead.
    const platform::Rect r = rect->screenRect();
    const platform::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    session_.runtime().input().click(centre);
    runFrame();
    return "";
}

std::string GameScriptHost::setSlider(const std::string& path, float value) {
    platform::Node* n = session_.runtime().scene().find(path);
    auto* slider = n ? n->get<platform::Slider>() : nullptr;
    if (!slider) return "no slider at '" + path + "'";
    // The value is set directly rather than by dragging the handle, so the visibility and
    // interactable tests are made here. A hidden or disabled slider keeps its value, and the
    // command still succeeds and runs its frame.
    if (n->activeInHierarchy() && slider->interactable) slider->setValue(value);
    runFrame();
    return "";
}

std::string GameScriptHost::typeText(const std::string& path, const std::string& text) {
    platform::Node* n = session_.runtime().scene().find(path);
    auto* input = n ? n->get<platform::TextInput>() : nullptr;
    if (!input) return "no text input at '" + path + "'";
    // The edit is ended after the text is set, as when a player leaves the field. A hidden or
    // disabled input is skipped without an error.
    if (n->activeInHierarchy() && input->interactable) {
        input->setText(text);
        input->endEdit();
    }
    runFrame();
    return "";
}

// The registry is asked for the argument's kind first, because the script has only text to offer.
// No frame runs here, so effects that need a step appear with the next command that runs one.
std::string GameScriptHost::callOperation(const std::string& name,
                                          const std::optional<std::string>& arg) {
    mainScript* m = session_.controller();
    if (!m) return "the scene has no game controller";
    const std::optional<platform::ArgKind> kind = m->registry().opKind(name);
    if (!kind) return "the controller has no operation named '" + name + "'";
    platform::OpArg value;
    const std::string error = parseArg(*kind, arg, value);
    if (!error.empty()) return "call " + name + ": " + error;
    if (!m->call(name, value)) return "call " + name + " failed";
    return "";
}

std::string GameScriptHost::pressBack() {
    session_.runtime().input().tapBack();
    runFrame();
    return "";
}

// False has two meanings: with `error` still empty the condition does not hold yet and can be
// asked again, with `error` set it can never be answered as written.
bool GameScriptHost::conditionHolds(const std::string& condition, const std::string& argument,
                                    std::string& error) {
    mainScript* m = session_.controller();
    if (!m) {
        error = "the scene has no game controller";
        return false;
    }
    if (condition == "screen") {
        if (argument.empty()) error = "until screen needs a screen name";
        return mainScript::curScreen == argument;
    }
    if (!argument.empty()) {
        error = "until " + condition + " takes no argument";
        return false;
    }
    if (condition == "waiting") return m->waitingForMove;
    if (condition == "over") return m->bGameOver;
    // All three must be clear: a piece may be at rest while the computer's answer is still to
    // come.
    if (condition == "idle")
        return !m->bCurrentlyAnimMoving && !m->cgManager->isMoving &&
               !m->hasPendingComputerAnswer();
    // The computer has its answer and waits out its delay: the HUD says it is thinking.
    if (condition == "thinking") return m->hasPendingComputerAnswer();
    if (condition == "highscores") {
        // Replies come in real time while headless frames run faster: the wait is paced.
        online::tgHighScoresScript* client = highScoresOf(session_, error);
        // Without a client the result is false and highScoresOf() has set the error; with a client
        // and no running requests the wait is over.
        if (!client || client->requestsRunning() == 0) return client != nullptr;
        paceToRealTime();
        return false;
    }
    error = "unknown condition '" + condition +
            "' (known: screen NAME, waiting, over, idle, thinking, highscores)";
    return false;
}

void GameScriptHost::paceToRealTime() {
    using Clock = std::chrono::steady_clock;
    // At a step of 0.25 s the next frame is due 250000 us after the last paced one.
    const Clock::time_point due =
        lastPacedFrame_ + std::chrono::microseconds(static_cast<long>(fixedDt_ * 1e6));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    // Taking the present time, not the due time, means that a late frame is not made up for by a
    // burst of unpaced ones.
    lastPacedFrame_ = Clock::now();
}

// Success is an empty `error`, not a filled result: the high scores, for one, give an empty text
// when no lines are shown.
std::string GameScriptHost::printLine(const std::string& what, const std::string& argument,
                                      std::string& error) {
    mainScript* m = session_.controller();
    if (!m) {
        error = "the scene has no game controller";
        return "";
    }
    if (what == "fen") return m->cgManager->getFEN();
    if (what == "screen") return "screen=" + mainScript::curScreen;
    if (what == "moves") return "moves=" + m->cgManager->curMovesList;
    // The game as PGN and the move list, several lines each, as the player would see them.
    if (what == "pgn") {
        // Carriage returns and trailing line feeds are removed, so the text uses plain line feeds
        // and ends with its last line of content.
        std::string text;
        for (char c : game::keptGamePgn(*m))
            if (c != '\r') text += c;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    if (what == "movelist") return "movelist:\n" + game::moveListOf(*m);
    if (what == "selected") return "selected=" + m->selectedPieceAt;
    if (what == "turn") return "turn=" + std::to_string(static_cast<int>(mainScript::currentTurn));
    if (what == "over")
        return std::string("over=") + (m->bGameOver ? "true" : "false") +
               " draw=" + (m->gameWasDraw ? "true" : "false") + " message=" + m->lastResultMessage;
    if (what == "stats") {
        std::string line;
        // A statistic that cannot be read prints as "?", so its key still shows in the line.
        for (std::string_view key : game::kStatisticKeys) {
            const std::optional<platform::FieldValue> v = m->readField(key);
            line += (line.empty() ? "" : " ") + std::string(key) + "=" +
                    (v ? platform::fieldText(*v) : "?");
        }
        return line;
    }
    if (what == "customize") {
        std::ostringstream line;
        line << "table=" << m->selectedTable << " border=" << m->selectedBoardBorder
             << " checkers=" << m->selectedCheckers << " pieces=" << m->selectedPieceType
             << " extras=" << (mainScript::tableExtrasEnabled ? 1 : 0)
             << " numbering=" << (mainScript::boardNumberingEnabled ? 1 : 0);
        return line.str();
    }
    if (what == "music") {
        platform::Node* music = session_.runtime().scene().find("music");
        ui::musicPlayer* player = music ? music->get<ui::musicPlayer>() : nullptr;
        if (player == nullptr) {
            error = "the scene has no music player (object \"music\")";
            return "";
        }
        return player->describeState();
    }
    if (what == "highscores") {
        online::tgHighScoresScript* client = highScoresOf(session_, error);
        if (!client) return "";
        std::string lines;
        for (const std::string& line : client->shownLines())
            lines += (lines.empty() ? "" : "\n") + line;
        return lines;
    }
    if (what == "prefs") {
        if (argument.empty()) {
            error = "print prefs needs a key";
            return "";
        }
        const platform::Preferences& p = session_.runtime().prefs();
        std::string value;
        // A key that is not stored prints as "KEY=" with nothing after it. A stored key that
        // findPrefKey() does not know is read as text.
        if (p.hasKey(argument)) {
            const game::PrefKey* k = game::findPrefKey(argument);
            const game::PrefKind kind = k ? k->kind : game::PrefKind::Text;
            if (kind == game::PrefKind::Int || kind == game::PrefKind::Flag)
                value = std::to_string(p.getInt(argument, 0));
            else if (kind == game::PrefKind::Float)
                value = platform::fieldText(platform::FieldValue(p.getFloat(argument, 0)));
            else
                value = p.getString(argument, "");
        }
        // Line feeds of text arrays print as "\n" so one value stays one line.
        std::string shown;
        for (char c : value) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
        return argument + "=" + shown;
    }
    if (what == "clock") {
        const game::ChessClock& clock = m->chessClock;
        if (!clock.enabled()) return "clock=off";
        // Side 0 is White. A negative flagFallen() means that neither flag is down and prints as
        // "none".
        const auto side = [](int s) { return s == 0 ? "white" : "black"; };
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(2);
        line << "clock=" << clock.terms().label << " white=" << clock.remaining(0)
             << " black=" << clock.remaining(1)
             << " running=" << (clock.running() ? side(clock.sideToRun()) : "none")
             << " fallen=" << (clock.flagFallen() >= 0 ? side(clock.flagFallen()) : "none");
        return line.str();
    }
    if (what == "touch") {
        if (!argument.empty()) error = "print touch takes no argument";
        return touchText();
    }
    if (what == "layout") {
        if (!argument.empty()) error = "print layout takes no argument";
        return layoutText();
    }
    if (what == "overflow") {
        if (!argument.empty()) error = "print overflow takes no argument";
        return overflowReport(textOverflows(session_.runtime().scene()));
    }
    error =
        "print knows fen, screen, moves, pgn, movelist, turn, over, stats, customize, music, "
        "clock, layout, touch, overflow, highscores and prefs KEY, not '" +
        what + "'";
    return "";
}

// The condition is tested before each frame, so one that already holds costs no game time, and
// once more after the last. Ten seconds at a step of 0.25 s allow 41 frames. On a timeout the
// caller's own text `what` comes back as the error.
std::string GameScriptHost::runFramesUntil(const std::function<bool()>& done, double seconds,
                                           const std::string& what) {
    const long frames = static_cast<long>(seconds / fixedDt_) + 1;
    for (long i = 0; i < frames; ++i) {
        if (done()) return "";
        runFrame();
    }
    return done() ? "" : what;
}

// Plays one game from the start screen's settings to a result or the move cap and writes one line
// about it. The settings must be made before the start button is called. Each pass of the loop
// waits until something needs an answer, deals with that one thing and goes back to waiting.
std::string GameScriptHost::playOneGame(int index, int level, bool humanWhite, int moveCap,
                                        std::ostream& out) {
    mainScript* m = session_.controller();
    // The name entry screen's choices, then the start button.
    m->call("setModeType", 0);
    m->call("onAILevelSliderValueChange", static_cast<float>(level));
    m->call("setPlayerColor", humanWhite ? 0 : 1);
    m->call("onToPromoteSliderValueChange", 0.0f);
    m->call("onClickStartGameBtn");
    rules::ChessManager& cg = *m->cgManager;
    std::string result;
    for (;;) {
        // Wait for the human's turn, the end of the game, or a stall.
        const std::string stall = runFramesUntil(
            [&] {
                // These two screens end the wait because the game will not reach the human's turn
                // behind them; they are dealt with below.
                if (mainScript::curScreen == "Help" || mainScript::curScreen == "MessageBox")
                    return true;
                return m->bGameOver || (mainScript::curScreen == "InGame" && m->waitingForMove &&
                                        !cg.isMoving && !m->bCurrentlyAnimMoving);
            },
            60, "no progress for 60 s");
        if (!stall.empty())
            return "game " + std::to_string(index) + ": " + stall + " at " + cg.getFEN();
        if (mainScript::curScreen == "Help") {
            // One back closes the help; a second one on the next screen would pause.
            pressBack();
            const std::string e = runFramesUntil([] { return mainScript::curScreen != "Help"; }, 10,
                                                 "the help screen did not close");
            if (!e.empty()) return "game " + std::to_string(index) + ": " + e;
            continue;
        }
        // A message box at the end of the game is left alone, so that the result is read further
        // down.
        if (mainScript::curScreen == "MessageBox" && !m->bGameOver) {
            // The fifty-move rule's offer: the human side plays on, as the engine would.
            m->call("messageBoxOnCancel");
            const std::string e =
                runFramesUntil([] { return mainScript::curScreen != "MessageBox"; }, 10,
                               "the message box did not close");
            if (!e.empty()) return "game " + std::to_string(index) + ": " + e;
            continue;
        }
        if (m->bGameOver) {
            result = m->lastResultMessage;
            break;
        }
        // The cap is looked at only on the human's turn, so a game can pass it by one. With a cap
        // of 10 and the human playing Black, the turns come at 1, 3, 5 plies and so on, and the
        // game stops at 11.
        if (plyCount(cg.curMovesList) >= moveCap) {
            result = "cap";
            break;
        }
        // The engine answers for the human; the move goes in by two taps.
        const std::optional<std::string> answer =
            helperEngine_->GetNextMove(cg.getFEN(), std::nullopt, level);
        if (!answer || answer->size() < 4)
            return "game " + std::to_string(index) + ": no move for the human side at " +
                   cg.getFEN();
        // A fifth letter names the promotion piece: "a7a8n" sets the slider to 3, and a move
        // without one sets it to 0, the queen. It is set before the taps so that the choice is in
        // place when the pawn arrives.
        const char promo = answer->size() > 4 ? (*answer)[4] : 'q';
        m->call("onToPromoteSliderValueChange", static_cast<float>(promo == 'r'   ? 1
                                                                   : promo == 'b' ? 2
                                                                   : promo == 'n' ? 3
                                                                                  : 0));
        // Exactly one more ply proves that the two taps were taken as a move. The count is
        // compared straight after the taps, before further frames let the computer answer.
        const int before = plyCount(cg.curMovesList);
        std::string e = tapSquare(answer->substr(0, 2));
        if (e.empty()) e = tapSquare(answer->substr(2, 2));
        if (!e.empty()) return "game " + std::to_string(index) + ": " + e;
        if (plyCount(cg.curMovesList) != before + 1)
            return "game " + std::to_string(index) + ": the taps for " + *answer +
                   " did not make a move at " + cg.getFEN();
    }
    out << "game " << index << " level=" << level << " human=" << (humanWhite ? "white" : "black")
        << " plies=" << plyCount(cg.curMovesList) << " result=" << result << '\n';
    // Flushed after every game, so that the finished ones can be read during a long run and
    // survive if it breaks off.
    out.flush();
    return "";
}

// Levels are taken in turn and the human side alternates, starting with White: three games at
// levels {1, 5} are played at 1, 5 and 1 with White, Black and White. With an even number of
// levels each position in the list therefore always gets the same colour. `levels` must not be
// empty when there are games to play, as its size is the divisor. The first game that fails ends
// the series.
std::string GameScriptHost::autoplay(int games, int moveCap, const std::vector<int>& levels,
                                     std::ostream& out) {
    if (!session_.controller()) return "the scene has no game controller";
    for (int g = 0; g < games; ++g) {
        const std::string e =
            playOneGame(g + 1, levels[g % levels.size()], g % 2 == 0, moveCap, out);
        if (!e.empty()) return "autoplay " + e;
    }
    return "";
}

// The exit code tells the failures apart: 2 for a script that cannot be read, 3 for a scene that
// did not build, 1 for a command that failed. The script is opened first, so a wrong path is
// reported without building a scene.
int runScriptFile(const std::string& scriptPath, const game::GameSessionConfig& config,
                  double fixedDt, std::ostream& out, std::ostream& err) {
    std::ifstream file(scriptPath);
    if (!file) {
        err << "chessroom: cannot read the script '" << scriptPath << "'\n";
        return 2;
    }
    game::GameSession session(config);
    if (!session.buildError().empty()) {
        err << "chessroom: the game scene is incomplete: " << session.buildError() << '\n';
        return 3;
    }
    // The host refers to the session and the runner to the host, so they are declared in this
    // order and destroyed in reverse.
    GameScriptHost host(session, fixedDt);
    ScriptRunner runner(host);
    const ScriptResult result = runner.run(file, out);
    if (!result.ok) {
        err << "chessroom: " << scriptPath << ": " << result.error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace chessroom::app
