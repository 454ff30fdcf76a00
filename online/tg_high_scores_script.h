// tgHighScoresScript: the online top-ten list. The controller initialises it at start-up with
// the games won and player 1's name, hands it the new total after every game (submitScore),
// and opens the "HighScores" screen through tgGetHighScores. Requests go through the
// runtime's HTTP client and are awaited by routines, so no frame ever waits for the network;
// the client's own timeout (10 s) ends a request that gets no answer.
//
// The screen's objects live under "HighScoresParent" (built by ui/high_scores_screen.h); the
// component finds them in init() and copies row 0 into rows 1 to 9. Without that subtree it
// still submits and fetches, with nothing to show (headless tests of the exchange).
//
// A submit whose answer is not a success is kept in the preferences ("tgHighScoresPendingScore"
// and "tgHighScoresPendingName") and sent again before the next fetch, so a won game is not
// lost to a network blip. The secret key is held in memory only: it is never logged, shown or
// written into the preferences.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "online/score_exchange.h"
#include "online/scores_config.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/http_client.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/render_components.h"

namespace chessroom::platform {
class Text;
class Image;
class Preferences;
}  // namespace chessroom::platform

namespace chessroom::online {

class tgHighScoresScript : public platform::ComponentOf<tgHighScoresScript> {
  public:
    static constexpr const char* kTypeName = "tgHighScoresScript";
    static constexpr int TOTAL_SCORES_COUNT = kListRows;
    static constexpr int ROW_HEIGHT = 80;
    static constexpr int ROW_SPACING = 2;
    static constexpr const char* kSubmitPath = "/games/highscores/submit-score.php";
    static constexpr const char* kListPath = "/games/highscores/get-scores.php?id=";
    static constexpr const char* kUidKey = "tgUniqueUID";
    static constexpr const char* kPendingScoreKey = "tgHighScoresPendingScore";
    static constexpr const char* kPendingNameKey = "tgHighScoresPendingName";
    static constexpr const char* kFetchFailedText =
        "Could not load the high scores. Check the connection and try again.";

    // ---- State ------------------------------------------------------------------------------
    std::string tgUniqueUID;
    int scoreToSubmit = 0;
    std::string playerNameString;
    std::string formText;
    std::string phpSubmitUrl, phpGetScoresUrl;
    // Rows of the last good list: id, name, score; only the first `listRowCount` are filled.
    std::array<std::array<std::string, 3>, TOTAL_SCORES_COUNT> tgHighScoresArray;
    std::array<std::string, TOTAL_SCORES_COUNT> tgHighScoresTempArray;
    int listRowCount = 0;
    bool tgHighScoresGetError = false;
    int tgHighScoresMinScoreVal = 0;
    // The game at the service; the controller sets its THIS_GAME_ID before init().
    int gameId = 26;
    // The text the error line shows after a failure.
    std::string errorMessage = kFetchFailedText;

    // ---- Scene objects (found in init) ------------------------------------------------------
    std::array<platform::TexturePtr, 3> medalImagesArray;
    platform::NodeHandle tghsPanelRectTrans;
    platform::Vec2 tghsPanelRectOffsetMin;
    platform::NodeHandle tghsScrollAreaObj, tghsScrollContentsRectTrans;
    platform::NodeHandle tghsErrorText, tghsLoadingRound;
    std::array<platform::NodeHandle, TOTAL_SCORES_COUNT> tghsRowsObjArray;
    std::array<platform::Handle<platform::Text>, TOTAL_SCORES_COUNT> tghsNamesTextArray,
        tghsScoresTextArray;
    platform::NodeHandle tghsYouLabelTrans, tghsOutPlaceRowObj;
    platform::Handle<platform::Text> tghsOutPlaceRankText, tghsOutPlaceNameText, tghsOutPlaceScore;

    void describe(platform::NameRegistry& registry) override;

    // Uses this service configuration instead of the environment's (tests, the options).
    void configure(ScoresConfig config);
    const ScoresConfig& config() const { return config_; }

    void init(int scoreVal, const std::string& nameVal);
    void submitScore(int scoreVal, const std::string& nameVal);
    void getScores() { tgGetHighScores(); }
    void tgGetHighScores();
    void tgSubmitScore();
    void refreshHighScoresGui();
    std::string calculateOutPlaceRank() const;
    void getUniqueID();

    // Requests of this component still waiting for their answer.
    int requestsRunning() const { return requestsRunning_; }
    // What the screen shows, one line per row ("RANK\tNAME\tSCORE\tyou=0|1", the out-place
    // row too), or "error TEXT", or "busy" while a request runs.
    std::vector<std::string> shownLines() const;
    // The pending (failed) submit kept in the preferences; score -1 when there is none.
    int pendingScore() const;

  private:
    platform::Preferences* preferences() const;
    platform::HttpClient* http() const;
    void findScreenObjects();
    void buildRows();
    void keepPending(int score, const std::string& name);
    void clearPending(int score);
    // Starts a POST of the submit form; counts it as running until `finished` is called.
    platform::HttpResultPtr sendSubmit(int score, const std::string& name);
    void finishSubmit(const platform::HttpResultPtr& result, int score);
    // The fetch routine; `resendKept` first sends a submit kept from an earlier failure.
    void fetchList(bool resendKept);
    void readListReply(const platform::HttpResult& result);
    void setListVisible(bool list, bool error, bool busy, bool outPlace);
    void scrollContentsTo(float y);
    void noteFinished() { --requestsRunning_; }

    ScoresConfig config_;
    bool configured_ = false;
    bool rowsBuilt_ = false;
    bool busyShown_ = false;
    bool errorShown_ = false;
    bool outPlaceShown_ = false;
    int requestsRunning_ = 0;
    int inFlightScore_ = -1;              // the score of the submit on its way, -1 when none
    int ownRow_ = -1;                     // the player's row in the shown list, -1 when outside
    platform::NodeHandle emptyListText_;  // "No scores yet", shown for a list without rows
};

}  // namespace chessroom::online
