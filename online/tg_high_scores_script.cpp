/*
 * Sends the player's score to the score service, fetches the list and shows it on the high-score
 * screen. init prepares the configuration, player id, screen nodes and rows. A submit is kept in
 * the preferences, posted, and followed by a fetch; a fetch asked for directly first resends a
 * kept score. Routines wait for the replies, so the calls return at once, and requestsRunning_
 * counts what is still open. readListReply turns a reply into the arrays and flags from which
 * refreshHighScoresGui draws the rows, the marker and the separate row of a player outside the
 * list.
 */
#include "online/tg_high_scores_script.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "platform/check.h"
#include "platform/controls.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/routine.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::online {
namespace {

using platform::HttpResultPtr;
using platform::Node;

constexpr platform::Color kOwnRowColour{0, 1, 0, 120.0f / 255};
constexpr platform::Color kOtherRowColour{0, 0, 0, 90.0f / 255};
constexpr const char* kMedalNames[3] = {"tgHSMedals/medalGold", "tgHSMedals/medalSilver",
                                        "tgHSMedals/medalBronze"};
// Left edge of a row's name area with and without a medal before it.
constexpr float kNameLeftWithMedal = 150;
constexpr float kNameLeftPlain = 102;

// The empty text counts as no number, so getUniqueID treats a missing stored id like a malformed
// one and makes a new id.
bool allDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// A reply or error text fit for one log line: the key (should a server echo it) masked, at
// most 120 bytes, control characters as blanks.
std::string forLog(std::string text, const std::string& key) {
    // An empty key has to be skipped: it would be found at every position and the loop would not
    // end. Masking comes before the cut to 120 bytes, since a key lying across the cut would
    // otherwise leave its first part in the log.
    for (std::size_t at = 0; !key.empty() && (at = text.find(key, at)) != std::string::npos;)
        text.replace(at, key.size(), "***");
    std::string out = text.substr(0, 120);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (text.size() > out.size()) return out + "...";
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Failed submits worth sending again: no answer, too many requests, or a server fault. A
// refused key or a refused field will be refused again, so those are dropped.
bool worthRetrying(const platform::HttpResult& r) {
    return r.status == 0 || r.status == 429 || r.status >= 500;
}

// A null parent, a missing node and a node without a text all give null, so callers need a single
// test.
platform::Text* textAt(Node* parent, const char* path) {
    Node* n = parent ? parent->require(path) : nullptr;
    return n ? n->get<platform::Text>() : nullptr;
}

}  // namespace

// The names are how other parts of the scene reach these operations and fields, so renaming one
// here breaks whatever is bound to it. Fields are registered by address, which ties them to this
// object.
void tgHighScoresScript::describe(platform::NameRegistry& r) {
    r.op("getScores", this, &tgHighScoresScript::getScores);
    r.op("tgGetHighScores", this, &tgHighScoresScript::tgGetHighScores);
    r.op("tgSubmitScore", this, &tgHighScoresScript::tgSubmitScore);
    r.op("refreshHighScoresGui", this, &tgHighScoresScript::refreshHighScoresGui);
    r.field("tgUniqueUID", &tgUniqueUID);
    r.field("scoreToSubmit", &scoreToSubmit);
    r.field("playerNameString", &playerNameString);
    r.field("formText", &formText);
    r.field("tgHighScoresGetError", &tgHighScoresGetError);
    r.field("tgHighScoresMinScoreVal", &tgHighScoresMinScoreVal);
}

// An unusable configuration leaves both URLs empty. sendSubmit and fetchList test usable() before
// they touch a URL, so an empty one is not requested. Setting configured_ keeps init and the later
// calls from loading the configuration again over this one.
void tgHighScoresScript::configure(ScoresConfig config) {
    config_ = std::move(config);
    configured_ = true;
    phpSubmitUrl = config_.usable() ? config_.baseUrl + kSubmitPath : "";
    phpGetScoresUrl = config_.usable() ? config_.baseUrl + kListPath + std::to_string(gameId) : "";
}

platform::Preferences* tgHighScoresScript::preferences() const {
    platform::Runtime* rt = runtime();
    return rt ? &rt->prefs() : nullptr;
}

platform::HttpClient* tgHighScoresScript::http() const {
    platform::Runtime* rt = runtime();
    return rt ? &rt->http() : nullptr;
}

// ---- Start-up -------------------------------------------------------------------------------

void tgHighScoresScript::getUniqueID() {
    platform::Preferences* prefs = preferences();
    if (!prefs) return;
    // The id is what refreshHighScoresGui compares with the first field of each list row to find
    // the player's own row. It must therefore stay the same between runs, and a new one is saved
    // at once.
    const std::string stored = prefs->getString(kUidKey);
    if (allDigits(stored)) {
        tgUniqueUID = stored;
        return;
    }
    tgUniqueUID = std::to_string(runtime()->random().rangeInt(0, 9999999));
    prefs->setString(kUidKey, tgUniqueUID);
    prefs->save();
}

void tgHighScoresScript::init(int scoreVal, const std::string& nameVal) {
    // A configuration handed in earlier through configure stays in force. findScreenObjects has to
    // come before buildRows, which needs the handle of Row0 and the medal textures.
    if (!configured_) configure(loadScoresConfig());
    scoreToSubmit = scoreVal;
    getUniqueID();
    playerNameString = nameVal.empty() ? "Player" : nameVal;
    findScreenObjects();
    buildRows();
}

void tgHighScoresScript::findScreenObjects() {
    platform::Scene* sc = scene();
    Node* root = sc ? sc->find("HighScoresParent") : nullptr;
    if (!root) return;  // no screen in this scene: exchange only
    for (int i = 0; i < 3; ++i) medalImagesArray[i] = platform::makeTexture(kMedalNames[i]);
    Node* panel = root->require("Panel");
    if (!panel) return;
    tghsPanelRectTrans = panel->handle();
    // The panel's lower left offset at rest is remembered here because refreshHighScoresGui raises
    // the lower edge to make room for the player's separate row and must be able to put it back.
    if (auto* rect = panel->get<platform::RectTransform>())
        tghsPanelRectOffsetMin = rect->offsetMin();
    Node* area = panel->require("ScrollArea");
    Node* contents = area ? area->require("Contents") : nullptr;
    if (!contents) return;
    tghsScrollAreaObj = area->handle();
    tghsScrollContentsRectTrans = contents->handle();
    // With n rows there are n - 1 gaps between them. This is the height for a full list;
    // refreshHighScoresGui sets it again from the rows really received.
    if (auto* rect = contents->get<platform::RectTransform>())
        rect->sizeDelta.y =
            TOTAL_SCORES_COUNT * ROW_HEIGHT + (TOTAL_SCORES_COUNT - 1) * ROW_SPACING;
    if (Node* n = panel->require("ErrorText")) tghsErrorText = n->handle();
    // The empty-list text is optional: a screen without one shows an empty list bare.
    if (Node* n = panel->find("EmptyText")) emptyListText_ = n->handle();
    if (Node* n = panel->require("LoadingRound")) tghsLoadingRound = n->handle();
    if (Node* n = contents->require("YouLabel")) tghsYouLabelTrans = n->handle();
    if (Node* row0 = contents->require("Row0")) tghsRowsObjArray[0] = row0->handle();
    if (Node* out = panel->require("OutPlace")) {
        tghsOutPlaceRowObj = out->handle();
        if (auto* t = textAt(out, "Row/Rank/Text"))
            tghsOutPlaceRankText = t->handleAs<platform::Text>();
        if (auto* t = textAt(out, "Row/Name")) tghsOutPlaceNameText = t->handleAs<platform::Text>();
        if (auto* t = textAt(out, "Row/Score")) tghsOutPlaceScore = t->handleAs<platform::Text>();
    }
}

void tgHighScoresScript::buildRows() {
    Node* row0 = tghsRowsObjArray[0].get();
    // The flag makes a second init harmless to the rows: without it the copies would be made again
    // on top of the first ones.
    if (!row0 || rowsBuilt_) return;
    rowsBuilt_ = true;
    platform::Scene& sc = *scene();
    for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
        // Row0 is both the first row and the template. It is set up in the first pass, so later
        // rows are copied from it with its medal and name area already changed, and the steps
        // below must set both again for each row.
        Node* row = row0;
        if (i > 0) {
            row = sc.copy(*row0, row0->parent());
            row->setName("Row" + std::to_string(i));
            // Rows go downwards in equal steps of one row and one gap: row 3 lies 3 * (ROW_HEIGHT
            // + ROW_SPACING) below zero. Row 0 keeps the position it has in the scene.
            if (auto* rect = row->get<platform::RectTransform>())
                rect->anchoredPosition.y = -static_cast<float>((ROW_HEIGHT + ROW_SPACING) * i);
            if (auto* rank = textAt(row, "Rank/Text")) rank->setText(std::to_string(i + 1));
        }
        tghsRowsObjArray[i] = row->handle();
        Node* medal = row->find("Medal");
        if (i < 3 && medal) {
            if (auto* image = medal->get<platform::Image>()) image->sprite = medalImagesArray[i];
        } else if (medal) {
            // Every copy brings a medal along from Row0; from the fourth row on it is removed and
            // the name starts further left, at 102 instead of 150.
            sc.destroy(medal);
        }
        Node* name = row->require("Name");
        if (auto* rect = name ? name->get<platform::RectTransform>() : nullptr) {
            const float left = i < 3 ? kNameLeftWithMedal : kNameLeftPlain;
            // Only the left edge changes; the other three are passed back as they are.
            rect->setOffsets({left, rect->offsetMin().y}, rect->offsetMax());
        }
        if (auto* t = textAt(row, "Name")) tghsNamesTextArray[i] = t->handleAs<platform::Text>();
        if (auto* t = textAt(row, "Score")) tghsScoresTextArray[i] = t->handleAs<platform::Text>();
        row->setActive(false);
    }
    // The "you" marker is placed when a fetched list shows the player's row.
    if (Node* you = tghsYouLabelTrans.get()) you->setActive(false);
    setListVisible(false, false, false, false);
}

// ---- Submitting -----------------------------------------------------------------------------

void tgHighScoresScript::submitScore(int scoreVal, const std::string& nameVal) {
    scoreToSubmit = scoreVal;
    playerNameString = nameVal.empty() ? "Player" : nameVal;
    tgSubmitScore();
}

void tgHighScoresScript::keepPending(int score, const std::string& name) {
    // There is one slot, so a later score replaces the one kept before. The name is kept as given,
    // since sendSubmit cleans it when it goes out.
    if (platform::Preferences* prefs = preferences()) {
        prefs->setInt(kPendingScoreKey, score);
        prefs->setString(kPendingNameKey, name);
    }
}

// If 300 is on its way and 450 is kept in the meantime, the answer for 300 finds 450 in the slot
// and leaves it for the next fetch. An empty slot reads as -1 and matches no real score.
void tgHighScoresScript::clearPending(int score) {
    platform::Preferences* prefs = preferences();
    // A newer score kept meanwhile stays: only the one that went through is cleared.
    if (!prefs || prefs->getInt(kPendingScoreKey, -1) != score) return;
    prefs->deleteKey(kPendingScoreKey);
    prefs->deleteKey(kPendingNameKey);
}

int tgHighScoresScript::pendingScore() const {
    platform::Preferences* prefs = preferences();
    return prefs && prefs->hasKey(kPendingScoreKey) ? prefs->getInt(kPendingScoreKey, -1) : -1;
}

// Answers null, with nothing counted, when there is no client or no usable configuration. For any
// other result the caller must call finishSubmit once it is done, or the client would look busy
// for good.
HttpResultPtr tgHighScoresScript::sendSubmit(int score, const std::string& name) {
    platform::HttpClient* client = http();
    if (!client || !config_.usable()) return nullptr;
    ++requestsRunning_;
    inFlightScore_ = score;
    return client->post(phpSubmitUrl, {{"secretKey", config_.secretKey},
                                       {"playerName", cleanPlayerName(name)},
                                       {"gameScore", std::to_string(score)},
                                       {"gameId", std::to_string(gameId)},
                                       {"uid", tgUniqueUID}});
}

void tgHighScoresScript::finishSubmit(const HttpResultPtr& result, int score) {
    noteFinished();
    // Another submit may have started since and put its own score here; that one must stay marked,
    // or fetchList could send it a second time.
    if (inFlightScore_ == score) inFlightScore_ = -1;
    if (result->ok) {
        formText = result->text;
        while (!formText.empty() && std::isspace(static_cast<unsigned char>(formText.back())))
            formText.pop_back();
        logLine("High scores: submit answered: " + forLog(result->text, config_.secretKey));
        clearPending(score);
        return;
    }
    logLine("High scores: submit failed: " + forLog(result->error, config_.secretKey));
    // A score whose failure may pass stays in the slot, and the next fetchList(true) sends it
    // again. One the service turned down is dropped, or it would be resent with each such fetch.
    if (!worthRetrying(*result)) clearPending(score);
}

void tgHighScoresScript::tgSubmitScore() {
    if (!configured_) configure(loadScoresConfig());
    // A score has to beat the limit, not equal it: with a full list ending at 500, 500 is not sent
    // and 501 is. The limit comes from the last list read, and is 0 while the list has free rows.
    if (scoreToSubmit <= tgHighScoresMinScoreVal || !config_.usable()) {
        // With nothing to send, a list already held is just drawn again. After a failed fetch a
        // new one is tried, and an unusable configuration also goes that way because fetchList
        // puts its problem text on the screen.
        if (tgHighScoresGetError || !config_.usable())
            tgGetHighScores();
        else
            refreshHighScoresGui();
        return;
    }
    formText = "Please Wait...";
    // The routine below works with this copy, since scoreToSubmit can change while the request
    // runs and clearPending must be given the score that was really sent.
    const int score = scoreToSubmit;
    // Kept before sending, so that quitting while the request runs loses nothing either.
    keepPending(score, playerNameString);
    HttpResultPtr result = sendSubmit(score, playerNameString);
    // Without a client the score stays kept, so a later fetch can still send it.
    if (!result) return;
    startRoutine(platform::Routine()
                     .waitUntil([result] { return result->done; })
                     .then([this, result, score] {
                         finishSubmit(result, score);
                         // A submit that just failed is not sent again at once; it waits for
                         // the next fetch.
                         fetchList(false);
                     }));
}

// ---- Fetching -------------------------------------------------------------------------------

void tgHighScoresScript::tgGetHighScores() {
    fetchList(true);
}

void tgHighScoresScript::fetchList(bool resendKept) {
    if (!configured_) configure(loadScoresConfig());
    setListVisible(false, false, true, false);
    // An unusable configuration is shown like a failed fetch, with its own text and without any
    // request being made.
    if (!config_.usable()) {
        errorMessage = config_.problem;
        tgHighScoresGetError = true;
        refreshHighScoresGui();
        return;
    }
    platform::HttpClient* client = http();
    if (!client) return;
    // A submit that failed earlier goes first, so the list fetched after it can show it.
    // The service keeps each player's best, so sending a kept score twice does no harm; one
    // still on its way is not sent again.
    HttpResultPtr resent;
    // No kept score gives -1, which the test for a score above 0 rules out.
    const int resentScore = pendingScore();
    if (resendKept && resentScore > 0 && resentScore != inFlightScore_)
        resent =
            sendSubmit(resentScore, preferences()->getString(kPendingNameKey, playerNameString));
    // The whole fetch counts as one running request from here to its refresh, so a caller
    // waiting for the client to be idle never sees a gap between the resend and the list.
    ++requestsRunning_;
    const std::string url = phpGetScoresUrl;
    // The list request may not exist yet when the routine is built, because it waits for the
    // resend. The steps therefore share a slot that is filled either on the next line or after the
    // resend.
    auto list = std::make_shared<HttpResultPtr>();
    if (!resent) *list = client->get(url);
    startRoutine(platform::Routine()
                     .waitUntil([resent] { return !resent || resent->done; })
                     .then([this, resent, resentScore, list, client, url] {
                         if (!resent) return;
                         // The list is requested whether or not the resend succeeded; a failed
                         // resend does not turn the fetch into an error.
                         finishSubmit(resent, resentScore);
                         *list = client->get(url);
                     })
                     .waitUntil([list] { return (*list)->done; })
                     .then([this, list] {
                         noteFinished();
                         // The reply must be read before the refresh, which chooses between error
                         // and list by the flag set there.
                         readListReply(**list);
                         refreshHighScoresGui();
                     }));
}

void tgHighScoresScript::readListReply(const platform::HttpResult& result) {
    // The text is set first so that both failure returns below can show it. On failure the rows,
    // their count and the score limit keep the values of the last good list; only the error flag
    // changes.
    errorMessage = kFetchFailedText;
    if (!result.ok) {
        logLine("High scores: the list request failed: " + forLog(result.error, config_.secretKey));
        tgHighScoresGetError = true;
        return;
    }
    std::vector<ScoreRow> rows;
    if (const std::string why = parseScoreList(result.text, rows); !why.empty()) {
        logLine("High scores: " + why);
        tgHighScoresGetError = true;
        return;
    }
    listRowCount = static_cast<int>(rows.size());
    // The loop runs over all slots and not just the received rows, so entries of a longer earlier
    // list are emptied. The id is kept as received for the comparison with tgUniqueUID, while the
    // name is cleaned again before it is shown.
    for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
        const bool filled = i < listRowCount;
        tgHighScoresTempArray[i] = filled ? formatScoreLine(rows[i]) : "";
        tgHighScoresArray[i] =
            filled ? std::array<std::string, 3>{rows[i].id, cleanPlayerName(rows[i].name),
                                                std::to_string(rows[i].score)}
                   : std::array<std::string, 3>{};
    }
    tgHighScoresGetError = false;
    // A list that is not full yet takes any score above 0.
    tgHighScoresMinScoreVal = listRowCount == TOTAL_SCORES_COUNT ? rows.back().score : 0;
}

// ---- The screen -----------------------------------------------------------------------------

void tgHighScoresScript::setListVisible(bool list, bool error, bool busy, bool outPlace) {
    // Nodes that are not there are skipped, so this also works in a scene without the screen.
    // listRowCount has to be up to date before the call, as it decides whether the empty-list text
    // appears. The flags stored at the end let shownLines report the state without reading nodes.
    if (Node* n = tghsScrollAreaObj.get()) n->setActive(list);
    if (Node* n = tghsErrorText.get()) {
        n->setActive(error);
        if (auto* t = n->get<platform::Text>()) t->setText(errorMessage);
    }
    if (Node* n = tghsLoadingRound.get()) n->setActive(busy);
    if (Node* n = tghsOutPlaceRowObj.get()) n->setActive(outPlace);
    if (Node* n = emptyListText_.get()) n->setActive(list && listRowCount == 0);
    busyShown_ = busy;
    errorShown_ = error;
    outPlaceShown_ = outPlace;
}

void tgHighScoresScript::scrollContentsTo(float y) {
    Node* area = tghsScrollAreaObj.get();
    auto* scroll = area ? area->get<platform::ScrollArea>() : nullptr;
    if (!scroll) return;
    // From the top down by y, held inside the content's range (never above its top).
    scroll->setVerticalPosition(1);
    // Starting from the top makes y an absolute distance, independent of where the list was
    // scrolled before.
    scroll->scrollBy(std::max(0.0f, y));
}

void tgHighScoresScript::refreshHighScoresGui() {
    Node* panel = tghsPanelRectTrans.get();
    auto* panelRect = panel ? panel->get<platform::RectTransform>() : nullptr;
    if (tgHighScoresGetError) {
        setListVisible(false, true, false, false);
        // The lower edge goes back to rest, since an earlier refresh may have raised it for the
        // player's separate row.
        if (panelRect) panelRect->setOffsets(tghsPanelRectOffsetMin, panelRect->offsetMax());
        return;
    }
    setListVisible(true, false, false, false);
    Node* you = tghsYouLabelTrans.get();
    if (you) you->setActive(false);
    int ownRow = -1;
    for (int i = 0; i < TOTAL_SCORES_COUNT; ++i) {
        Node* row = tghsRowsObjArray[i].get();
        const bool filled = i < listRowCount;
        if (row) row->setActive(filled);
        if (!filled) continue;
        if (auto* t = tghsNamesTextArray[i].get()) t->setText(tgHighScoresArray[i][1]);
        if (auto* t = tghsScoresTextArray[i].get()) t->setText(tgHighScoresArray[i][2]);
        // Only the first row with the player's id counts as their own, should the id appear twice;
        // there is a single marker to place.
        const bool own = ownRow < 0 && tgHighScoresArray[i][0] == tgUniqueUID;
        if (own) ownRow = i;
        // The colour is set on every filled row, because a row that was the player's in the last
        // list may now be someone else's.
        if (auto* image = row ? row->get<platform::Image>() : nullptr)
            image->color = own ? kOwnRowColour : kOtherRowColour;
        if (own && you && row) {
            you->setParent(row, false);
            you->setActive(true);
        }
    }
    ownRow_ = ownRow;
    // A list that is not full yet is only as long as its rows, so the scroll stays in range.
    if (Node* contents = tghsScrollContentsRectTrans.get())
        if (auto* rect = contents->get<platform::RectTransform>())
            rect->sizeDelta.y = static_cast<float>(
                std::max(0, listRowCount * (ROW_HEIGHT + ROW_SPACING) - ROW_SPACING));
    // The content height has to be set before this, as it bounds the scroll. The target is one row
    // height less than the row's index gives, which leaves a row above the player's in view: index
    // 4 scrolls by 3 row heights, and index 0 gives a negative value that is held at the top.
    scrollContentsTo(ownRow >= 0 ? static_cast<float>(ROW_HEIGHT * ownRow - ROW_HEIGHT) : 0);
    if (ownRow >= 0) {
        if (panelRect) panelRect->setOffsets(tghsPanelRectOffsetMin, panelRect->offsetMax());
        return;
    }
    if (auto* t = tghsOutPlaceRankText.get()) t->setText(calculateOutPlaceRank());
    if (auto* t = tghsOutPlaceNameText.get()) t->setText(cleanPlayerName(playerNameString));
    if (auto* t = tghsOutPlaceScore.get()) t->setText(std::to_string(scoreToSubmit));
    setListVisible(true, false, false, true);
    // The lower edge moves up by one row and one gap, counted from the remembered rest offset, so
    // repeated refreshes do not add up.
    if (panelRect)
        panelRect->setOffsets(tghsPanelRectOffsetMin + platform::Vec2{0, ROW_HEIGHT + ROW_SPACING},
                              panelRect->offsetMax());
}

std::string tgHighScoresScript::calculateOutPlaceRank() const {
    // A list that is not full has room for the player right below its last row.
    if (listRowCount < TOTAL_SCORES_COUNT) return std::to_string(listRowCount + 1);
    // This is an estimate, not a rank from the service: with a last listed score of 500, a player
    // with 480 gets 20 * 123 + 12 = 2472. A score of 510 that did not reach the list gives -1218
    // and is shown as 11. The long long keeps the product from overflowing an int.
    const long long estimate =
        (static_cast<long long>(tgHighScoresMinScoreVal) - scoreToSubmit) * 123 + 12;
    // A player outside the list is never shown above the eleventh place.
    return std::to_string(std::max(11LL, estimate));
}

std::vector<std::string> tgHighScoresScript::shownLines() const {
    // A running request hides everything else, so a reader waiting for the result never takes the
    // rows of the previous list for the new ones.
    if (requestsRunning_ > 0) return {"busy"};
    if (errorShown_ || (tgHighScoresGetError && !busyShown_)) return {"error " + errorMessage};
    std::vector<std::string> lines;
    for (int i = 0; i < listRowCount && !tgHighScoresGetError; ++i) {
        const bool own = i == ownRow_;
        lines.push_back(std::to_string(i + 1) + "\t" + tgHighScoresArray[i][1] + "\t" +
                        tgHighScoresArray[i][2] + "\tyou=" + (own ? "1" : "0"));
    }
    // The player's separate row comes last, with the same four tab-separated parts as a list row:
    // rank, name, score and the own-row mark.
    if (outPlaceShown_)
        lines.push_back(calculateOutPlaceRank() + "\t" + cleanPlayerName(playerNameString) + "\t" +
                        std::to_string(scoreToSubmit) + "\tyou=1");
    return lines;
}

}  // namespace chessroom::online
