// The kept-games folder and the intake of PGN and FEN texts from outside.
#include "game/game_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_record.h"
#include "game/kept_game_summary.h"
#include "platform/preferences.h"
#include "rules/position_check.h"

namespace chessroom::game {

namespace fs = std::filesystem;

namespace {

// A PGN file larger than this is refused rather than read into memory.
constexpr std::uintmax_t kLargestPgnFile = 16u << 20;

// Letters, digits and '-' of a player's name, at most 20: the name can never leave the folder
// or make a hidden file.
std::string safeNamePart(const std::string& name) {
    std::string part;
    for (char c : name) {
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (keep && part.size() < 20) part += c;
    }
    return part.empty() ? "player" : part;
}

std::string timestampNow() {
    // The largest unit comes first and each field has a fixed width, so sorting the names as text
    // sorts them by time. listKeptGames() depends on this.
    return localTimeNow("%Y-%m-%d_%H%M%S");
}

// Writes `text` to a file that must not exist yet; false with errno kept when it does.
bool writeNewFile(const std::string& path, const std::string& text) {
    // O_EXCL makes the test for an existing file and its creation one step, so two writers can't
    // both take the same name. The loser gets EEXIST, which keepGame() answers with the next name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close() and unlink() may change errno, and keepGame() reads it for its message, so
            // the write's own error is put back. The half-written file is removed so that it never
            // shows up in the list.
            const int saved = errno;
            ::close(fd);
            ::unlink(path.c_str());
            errno = saved;
            return false;
        }
        // write() may take fewer bytes than it was given; the loop goes on from the first byte not
        // yet written.
        written += static_cast<std::size_t>(n);
    }
    // Success is answered only after fsync() has pushed the text out of the system's cache to the
    // disk.
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool isTagLine(const std::string& line) {
    const auto start = line.find_first_not_of(" \t\r");
    return start != std::string::npos && line[start] == '[';
}

bool isBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// An empty file also gives "", so callers must test `error`, not the text. It is written only on
// failure and must come in empty.
std::string readFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = "The file " + path + " was not found. Check the name and try again.";
        return "";
    }
    if (!fs::is_regular_file(status)) {
        error = path + " is not a file. Give the path of a .pgn file.";
        return "";
    }
    // The size is checked before the file is opened, so an oversized file costs no memory.
    if (fs::file_size(path, ec) > kLargestPgnFile) {
        error = path + " is larger than 16 MB; split it into smaller files.";
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "The file " + path + " could not be read: " + std::strerror(errno) + ".";
        return "";
    }
    return text.str();
}

// Every tag of one game's text, in order.
std::vector<std::pair<std::string, std::string>> tagsOf(const std::string& gameText) {
    // Lines before the first tag and blank lines between tags are skipped; the first line of move
    // text after a tag ends the search, so brackets further down in the moves are not taken for
    // tags.
    std::vector<std::pair<std::string, std::string>> tags;
    std::istringstream lines(gameText);
    std::string line;
    while (std::getline(lines, line)) {
        if (!isTagLine(line)) {
            if (!isBlankLine(line) && !tags.empty()) break;
            continue;
        }
        const auto open = line.find('[');
        const auto space = line.find(' ', open);
        const auto quote = line.find('"', open);
        const auto end = line.rfind('"');
        // For [White "Will"] the name runs from after the bracket to the first space and the value
        // lies between the first and the last quote. A line with a single quote has end == quote
        // and is skipped.
        if (space == std::string::npos || quote == std::string::npos || end <= quote) continue;
        std::string value;
        for (auto at = quote + 1; at < end; ++at) {
            // A backslash makes the next character literal, so \" gives a plain quote. One
            // standing right before the closing quote has nothing to escape and is kept.
            if (line[at] == '\\' && at + 1 < end) ++at;
            value += line[at];
        }
        tags.emplace_back(line.substr(open + 1, space - open - 1), value);
    }
    return tags;
}

LoadedGame failed(std::string message) {
    LoadedGame game;
    game.error = std::move(message);
    return game;
}

}  // namespace

std::string gamesFolder() {
    const std::string prefs = platform::Preferences::defaultPath();
    if (prefs.empty()) return "";
    return (fs::path(prefs).parent_path() / "games").string();
}

std::string keepGame(const std::string& folder, const std::string& pgn, const std::string& white,
                     const std::string& black, std::string& error) {
    if (folder.empty()) {
        error = "There is no home folder to keep games in; set HOME or XDG_DATA_HOME.";
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "The games folder " + folder + " could not be made: " + ec.message() + ".";
        return "";
    }
    // Gives for example "2026-12-24_210400_Alice-vs-Will"; a second game of the same players in
    // that second gets "_2" before the extension, and so on up to "_99".
    const std::string stem =
        timestampNow() + "_" + safeNamePart(white) + "-vs-" + safeNamePart(black);
    for (int n = 1; n < 100; ++n) {
        const std::string name = stem + (n == 1 ? "" : "_" + std::to_string(n)) + ".pgn";
        const std::string path = (fs::path(folder) / name).string();
        if (writeNewFile(path, pgn)) return path;
        // Only a name already taken is worth another try. Any other error, such as a full disk,
        // would meet the next name as well.
        if (errno != EEXIST) {
            error = "The game could not be written to " + path + ": " + std::strerror(errno) +
                    ". Free some disk space or check the folder's permissions.";
            return "";
        }
    }
    error = "Too many games were kept in the same second; try again.";
    return "";
}

std::vector<KeptGame> listKeptGames(const std::string& folder, std::size_t limit) {
    std::vector<std::string> paths;
    std::error_code ec;
    // A folder that can't be opened sets `ec`, so the loop body never runs and the list stays
    // empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == ".pgn" && it->is_regular_file(ec)) paths.push_back(p.string());
    }
    // Sorting through reverse iterators puts the largest name, the newest game, first. The cut to
    // `limit` comes before any file is read, so a large folder costs no more than `limit` reads.
    std::sort(paths.rbegin(), paths.rend());
    if (paths.size() > limit) paths.resize(limit);
    std::vector<KeptGame> games;
    for (const std::string& path : paths) {
        std::string error;
        const std::string text = readFile(path, error);
        const std::vector<std::string> inFile = splitGames(text);
        const std::string name = fs::path(path).filename().string();
        // A file that fails to read or holds no game keeps its row, under its file name, instead
        // of vanishing from the list.
        if (!error.empty() || inFile.empty()) {
            games.push_back({path, name, "cannot be read"});
            continue;
        }
        struct stat status {};
        const std::time_t modified = ::stat(path.c_str(), &status) == 0 ? status.st_mtime : 0;
        // Only the first game of a file is summarized; the modification time passed along is 0
        // when stat() fails.
        const KeptGameSummary summary = summarizeKeptGame(inFile.front(), name, modified);
        games.push_back({path, summary.players, summary.details});
    }
    return games;
}

std::vector<std::string> splitGames(const std::string& text) {
    std::vector<std::string> games;
    std::string current, line;
    // `inMoves` tells a tag that continues the current header from one that opens the next game.
    // Tags, moves, tags, moves are cut at the second block of tags; a text without tags stays one
    // game.
    bool inMoves = false;
    std::istringstream lines(text);
    while (std::getline(lines, line)) {
        if (isTagLine(line) && inMoves) {
            games.push_back(current);
            current.clear();
            inMoves = false;
        }
        if (!isTagLine(line) && !isBlankLine(line)) inMoves = true;
        current += line + "\n";
    }
    // The last game has no tag line after it to push it, so it is added here, even when it
    // consists of tags alone.
    if (inMoves || !isBlankLine(current)) games.push_back(current);
    // A text of blanks only holds no game.
    games.erase(std::remove_if(games.begin(), games.end(), isBlankLine), games.end());
    return games;
}

std::string tagValue(const std::string& gameText, const std::string& name) {
    for (const auto& [tag, value] : tagsOf(gameText)) {
        if (tag == name) return value;
    }
    return "";
}

LoadedGame loadPgnFile(const std::string& path, int number) {
    std::string error;
    const std::string text = readFile(path, error);
    if (!error.empty()) return failed(error);
    return loadPgnText(text, number, fs::path(path).filename().string());
}

LoadedGame loadPgnText(const std::string& text, int number, const std::string& source) {
    const std::vector<std::string> games = splitGames(text);
    if (games.empty()) return failed(source + " holds no game. Choose a PGN file with a game.");
    if (number < 1 || number > static_cast<int>(games.size())) {
        return failed(source + " holds " + std::to_string(games.size()) +
                      (games.size() == 1 ? " game" : " games") + "; choose a game from 1 to " +
                      std::to_string(games.size()) + ".");
    }
    const std::string& gameText = games[static_cast<std::size_t>(number - 1)];
    LoadedGame game;
    game.tags = tagsOf(gameText);
    const std::string where = "Game " + std::to_string(number) + " of " + source;
    for (const auto& [tag, value] : game.tags) {
        if (tag == "SetUp" && value == "1" &&
            tagValue(gameText, "Variant").find("960") != std::string::npos)
            return failed(where + " is a Chess960 game, which this game cannot play.");
        if (tag != "FEN") continue;
        // The position is checked before any rules object is given it; an empty answer means it
        // can be played. Without a FEN tag startFEN stays "", the standard start.
        if (const std::string problem = rules::positionProblem(value); !problem.empty())
            return failed(where + " starts from an impossible position: " + problem + ".");
        game.startFEN = value;
    }
    // The rules library reads the moves from the checked start; a SetUp tag would switch its
    // reader to Chess960 castling, so the game is read without it.
    std::string readable;
    std::istringstream lines(gameText);
    std::string line;
    while (std::getline(lines, line)) {
        if (isTagLine(line) && line.find("[SetUp") != std::string::npos) continue;
        readable += line + "\n";
    }
    // The moves are tried on an object of their own, so a game that fails leaves the one being
    // played untouched. The start must be set before the moves are read, as they are played from
    // it.
    rules::ChessManager chess;
    chess.c0_PG_viewer = false;
    chess.startFEN = game.startFEN;
    chess.setStartPosition("");
    game.moves = chess.getMovesFromPGN(readable);
    if (chess.c0_errflag)
        return failed(where + " has a move that cannot be played; check the move text.");
    return game;
}

LoadedGame loadFen(const std::string& fen) {
    // Only trailing blanks are cut. For a text of blanks find_last_not_of() gives npos, and npos +
    // 1 wraps to 0, which leaves an empty string.
    const std::string trimmed = fen.substr(0, fen.find_last_not_of(" \t\r\n") + 1);
    if (const std::string problem = rules::positionProblem(trimmed); !problem.empty())
        return failed("That position cannot be played: " + problem + ".");
    LoadedGame game;
    game.startFEN = trimmed;
    return game;
}

// `game.error` is not looked at here, so the caller must test it first: a failed load has neither
// FEN nor moves and would set up the standard start.
void applyLoadedGame(const LoadedGame& game, rules::ChessManager& chess) {
    chess.c0_fischer = false;
    chess.c0_PGN_header.clear();
    // setStartPosition() plays the moves from startFEN, so the FEN has to be in place before the
    // call.
    chess.startFEN = game.startFEN;
    chess.setStartPosition(game.moves);
}

}  // namespace chessroom::game
