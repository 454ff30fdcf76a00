// The LOAD screen's two lines of a kept game.
#include "game/kept_game_summary.h"

#include <cctype>
#include <sstream>

#include "game/game_archive.h"

namespace chessroom::game {

namespace {

constexpr const char* kDot = " \xC2\xB7 ";  // " · " between the parts of the second line

bool isResultToken(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool isTagLine(const std::string& line) {
    const auto start = line.find_first_not_of(" \t\r");
    return start != std::string::npos && line[start] == '[';
}

// The move text of one game's text: everything after the tag lines at its head.
std::string moveTextOf(const std::string& gameText) {
    std::istringstream lines(gameText);
    std::string line, moves;
    bool inMoves = false;
    while (std::getline(lines, line)) {
        if (!inMoves && (isTagLine(line) || line.find_first_not_of(" \t\r") == std::string::npos))
            continue;
        inMoves = true;
        moves += line + "\n";
    }
    return moves;
}

// The comment's words on one line, with the blanks at its ends taken off.
std::string tidyComment(const std::string& comment) {
    std::istringstream words(comment);
    std::string text, word;
    while (words >> word) text += (text.empty() ? "" : " ") + word;
    return text;
}

// "21:04" from a PGN time "21:04:05"; "" when it is not one.
std::string hoursAndMinutes(const std::string& time) {
    if (time.size() < 5 || !isDigit(time[0]) || !isDigit(time[1]) || time[2] != ':' ||
        !isDigit(time[3]) || !isDigit(time[4]))
        return "";
    return time.substr(0, 5);
}

// The date ("2027.01.05") and time ("21:04") the game's own file names begin with
// ("2027-01-05_210405_Alice-vs-Will.pgn"); both "" for any other name.
std::pair<std::string, std::string> dateAndTimeOfName(const std::string& name) {
    if (name.size() < 15 || name[4] != '-' || name[7] != '-' || name[10] != '_') return {};
    for (int at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 13, 14})
        if (!isDigit(name[static_cast<std::size_t>(at)])) return {};
    return {name.substr(0, 4) + "." + name.substr(5, 2) + "." + name.substr(8, 2),
            name.substr(11, 2) + ":" + name.substr(13, 2)};
}

std::pair<std::string, std::string> dateAndTimeOf(std::time_t when) {
    if (when <= 0) return {};
    std::tm local{};
    localtime_r(&when, &local);
    char date[16], time[8];
    std::strftime(date, sizeof date, "%Y.%m.%d", &local);
    std::strftime(time, sizeof time, "%H:%M", &local);
    return {date, time};
}

// A player with the level of a computer player: "Will (Hard)".
std::string playerOf(const std::string& gameText, const char* colour) {
    std::string name = tagValue(gameText, colour);
    if (name.empty()) name = "?";
    const std::string level = tagValue(gameText, std::string(colour) + "Level");
    return level.empty() ? name : name + " (" + level + ")";
}

// How the game ended: the comment the game wrote after its last move; for a game without
// one, what the moves and tags still tell.
std::string endingOf(const std::string& gameText, const MoveTextFacts& facts,
                     const std::string& result) {
    if (!facts.closingComment.empty()) return facts.closingComment;
    if (!facts.lastMove.empty() && facts.lastMove.find('#') != std::string::npos)
        return "checkmate";
    if (tagValue(gameText, "Termination") == "time forfeit") return "on time";
    if (result == "*") return "unfinished";
    return "";
}

std::string movesText(int plies) {
    const int moves = (plies + 1) / 2;
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

}  // namespace

MoveTextFacts moveTextFacts(const std::string& gameText) {
    const std::string text = moveTextOf(gameText);
    MoveTextFacts facts;
    int variationDepth = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (c == '{') {
            const auto end = text.find('}', at);
            const std::string comment =
                text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            if (variationDepth == 0) facts.closingComment = tidyComment(comment);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (c == ';') {
            const auto end = text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + 1;
        } else if (c == '(' || c == ')') {
            variationDepth += c == '(' ? 1 : (variationDepth > 0 ? -1 : 0);
            ++at;
        } else {
            std::size_t end = at;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '{' && text[end] != '(' && text[end] != ')' && text[end] != ';')
                ++end;
            std::string token = text.substr(at, end - at);
            at = end;
            if (variationDepth > 0 || token[0] == '$') continue;
            if (isResultToken(token)) {
                facts.result = token;
                continue;
            }
            // A move number may stand against its move ("12.e4", "12...e5").
            std::size_t skip = 0;
            while (skip < token.size() && isDigit(token[skip])) ++skip;
            while (skip > 0 && skip < token.size() && token[skip] == '.') ++skip;
            if (skip > 0 && (skip == token.size() || token[skip - 1] == '.'))
                token = token.substr(skip);
            if (token.empty()) continue;
            ++facts.plies;
            facts.lastMove = token;
            facts.closingComment.clear();
        }
    }
    return facts;
}

KeptGameSummary summarizeKeptGame(const std::string& gameText, const std::string& fileName,
                                  std::time_t fileTime) {
    const MoveTextFacts facts = moveTextFacts(gameText);
    KeptGameSummary summary;
    summary.players = playerOf(gameText, "White") + " - " + playerOf(gameText, "Black");

    // The date and time: the tags', else the file name's, else the file's own.
    const auto [nameDate, nameTime] = dateAndTimeOfName(fileName);
    const auto [fileDate, fileClock] = dateAndTimeOf(fileTime);
    std::string date = tagValue(gameText, "Date");
    if (date.empty() || date.find('?') != std::string::npos)
        date = !nameDate.empty() ? nameDate : fileDate;
    std::string time = hoursAndMinutes(tagValue(gameText, "Time"));
    if (time.empty()) time = !nameTime.empty() ? nameTime : fileClock;

    // The length: the tag the game writes, else the moves counted.
    int plies = facts.plies;
    const std::string plyCount = tagValue(gameText, "PlyCount");
    if (!plyCount.empty() && plyCount.size() < 5 &&
        plyCount.find_first_not_of("0123456789") == std::string::npos)
        plies = std::stoi(plyCount);

    std::string result = tagValue(gameText, "Result");
    if (result.empty()) result = facts.result.empty() ? "*" : facts.result;

    std::string details = date;
    if (!time.empty()) details += (details.empty() ? "" : " ") + time;
    details += (details.empty() ? "" : kDot) + movesText(plies);
    if (const std::string ending = endingOf(gameText, facts, result); !ending.empty())
        details += kDot + ending;
    summary.details = details + kDot + result;
    return summary;
}

}  // namespace chessroom::game
