/*
 * Turns the repertoire text into a merged graph of positions and candidate moves. ReadRepertoire
 * cuts the text into lines and hands each to one RepertoireBuilder, which replays it on the
 * caller's engine from the start position. Before a move is made, the position it leaves is looked
 * up by hash, so lines that transpose into each other share one entry. Errors are collected rather
 * than thrown, and reading goes on with the next line, so one run reports the faults of many
 * lines. The two counting methods at the end summarise the merged result.
 */
#include "tools/bookgen/repertoire.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/book/book_walk.h"

namespace chessroom::bookgen {
namespace E = Mirelk::Chess::Engine;
namespace {

// Everything the hash covers, so that two positions with one key are told apart.
std::string boardSignature(const E::ChessEngine& engine) {
    // Each square takes exactly two characters, so squares cannot run into each other. The slash
    // does the same for the two numbers at the end: 1 and 23 give "1/23", 12 and 3 give "12/3".
    std::string s;
    s.reserve(E::SQUARE_NO + 8);
    for (int sq = 0; sq < E::SQUARE_NO; ++sq) {
        s += static_cast<char>('0' + engine.color[sq]);
        s += static_cast<char>('0' + engine.piece[sq]);
    }
    s += static_cast<char>('0' + engine.side);
    s += std::to_string(engine.castle) + "/" + std::to_string(engine.ep);
    return s;
}

// The words are views into the caller's text, which must outlive them. Counting '\r' as a blank
// lets files with CRLF line ends read the same.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i and j both at the end of the line, and no empty word is added.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// 'text' in single quotes. Built by appending: GCC 12 warns falsely (-Wrestrict) about
// "'" + std::string(...) once inlined.
std::string quoted(std::string_view text) {
    std::string s;
    s.reserve(text.size() + 2);
    s.push_back('\'');
    s.append(text);
    s.push_back('\'');
    return s;
}

// Joins the first count words. For "e2e4 e7e5 g1f3", a count of 2 gives "e2e4 e7e5", the path
// before the third move; a count of 0 gives an empty path, the start position.
std::string joined(const std::vector<std::string_view>& words, std::size_t count) {
    std::string s;
    for (std::size_t i = 0; i < count && i < words.size(); ++i) {
        if (i > 0) s += ' ';
        s += words[i];
    }
    return s;
}

// The merged book while it is being read.
class RepertoireBuilder {
  public:
    RepertoireBuilder(std::string_view sourceName, E::ChessEngine& engine)
        : sourceName_(sourceName), engine_(engine) {}

    void readLine(std::string_view line, int lineNo) {
        // Words; a comment runs to the end of the line.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) return;
        // Counted before the checks below, so a refused line is included.
        ++result_.repertoire.lines;
        if (words.size() > static_cast<std::size_t>(kMaxLineMoves)) {
            fail(lineNo, "has " + std::to_string(words.size()) + " moves; the book ends at " +
                             "black's fourth move, so shorten the line to " +
                             std::to_string(kMaxLineMoves));
            return;
        }
        // Replay from the start position, adding each move to the position it leaves.
        if (!engine_.Initialize(E::kStartFen)) {
            fail(lineNo, "the start position does not parse");
            return;
        }
        bool addsCandidate = false;
        int coveredBy = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::optional<E::SquarePair> move = E::ParseSquarePair(words[i]);
            if (!move) {
                fail(lineNo, quoted(words[i]) +
                                 " is not a move; write from-square and to-square, like e2e4 " +
                                 "(castling as the king's move e1g1, no promotions)");
                return;
            }
            // The position must be taken before MakeSquarePair changes the board. The position
            // after a line's last move is therefore not added by that line: eight moves add
            // positions at plies 0 to 7 at most.
            const int index = positionAt(lineNo, joined(words, i), static_cast<int>(i));
            if (index < 0) return;
            const short packed = E::PackBookMove(move->from, move->to);
            if (!E::MakeSquarePair(engine_, *move)) {
                fail(lineNo, quoted(words[i]) + " is not legal after " + quoted(joined(words, i)));
                return;
            }
            // try_emplace keeps an existing entry, so a shared move stays credited to the line
            // that first gave it and is not stored twice as a candidate.
            const auto [edge, added] = edgeLine_.try_emplace({index, packed}, lineNo);
            if (added) {
                result_.repertoire.positions[static_cast<std::size_t>(index)].candidates.push_back(
                    packed);
                addsCandidate = true;
            } else {
                coveredBy = edge->second;
            }
        }
        // A line that adds nothing repeats what earlier lines already say.
        if (!addsCandidate)
            fail(lineNo, "repeats earlier lines (its last move is already given by line " +
                             std::to_string(coveredBy) + "); remove it");
    }

    RepertoireResult take() { return std::move(result_); }

  private:
    // The index of the current position in the book, adding it when it is new; -1 (after an
    // error) when its hash belongs to a different position.
    int positionAt(int lineNo, const std::string& path, int ply) {
        const int key = engine_.GetHashCode();
        const std::string signature = boardSignature(engine_);
        auto found = byKey_.find(key);
        if (found != byKey_.end()) {
            // The key alone does not prove equality. Without this comparison, two positions
            // sharing a hash would have their candidates mixed in one entry.
            if (signatures_[static_cast<std::size_t>(found->second)] != signature) {
                const auto& other = result_.repertoire.positions[found->second];
                fail(lineNo, "the position after '" + path + "' has the hash " +
                                 std::to_string(key) + " of the different position after '" +
                                 other.firstPath + "'; the book cannot tell them apart, so " +
                                 "drop one of the two lines");
                return -1;
            }
            return found->second;
        }
        const int index = static_cast<int>(result_.repertoire.positions.size());
        // A position reached again later keeps the ply and path of its first visit. Its index
        // stays valid as the vector grows, which a pointer would not.
        result_.repertoire.positions.push_back({key, ply, path, {}});
        signatures_.push_back(signature);
        byKey_.emplace(key, index);
        return index;
    }

    void fail(int lineNo, const std::string& what) {
        result_.errors.push_back(std::string(sourceName_) + ":" + std::to_string(lineNo) + ": " +
                                 what);
    }

    // A view, so the caller's name must outlive the builder.
    std::string_view sourceName_;
    E::ChessEngine& engine_;
    RepertoireResult result_;
    std::unordered_map<int, int> byKey_;
    // Parallel to the positions: both grow together in positionAt and share one index.
    std::vector<std::string> signatures_;
    std::map<std::pair<int, short>, int> edgeLine_;  // (position, move) -> line that added it
};

}  // namespace

int Repertoire::candidateCount() const {
    int n = 0;
    for (const RepertoirePosition& p : positions) n += static_cast<int>(p.candidates.size());
    return n;
}

// A transposed position counts once, at the ply where it was first reached.
std::vector<int> Repertoire::positionsPerPly() const {
    std::vector<int> counts(kMaxLineMoves, 0);
    for (const RepertoirePosition& p : positions)
        if (p.ply >= 0 && p.ply < kMaxLineMoves) ++counts[static_cast<std::size_t>(p.ply)];
    return counts;
}

RepertoireResult ReadRepertoire(std::string_view text, std::string_view sourceName,
                                E::ChessEngine& engine) {
    RepertoireBuilder builder(sourceName, engine);
    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        const std::size_t end = text.find('\n');
        builder.readLine(text.substr(0, end), lineNo);
        // Without the npos case, end + 1 would wrap to 0 and the last line would be read forever.
        // Blank lines still advance lineNo, so messages match the line numbers of the text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return builder.take();
}

}  // namespace chessroom::bookgen
