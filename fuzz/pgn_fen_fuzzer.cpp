// Fuzzes the PGN reader, the FEN reader and the PGN writer with arbitrary text.
//
// The first byte picks what the rest of the input is (its two low bits, so the seeds can start
// with "0" to "3" and stay text):
//   0: PGN text, read on the standard start. A read without error must replay, write and read
//      back to the same moves list (the round trip that the tests check on sampled games).
//   1: FEN text, then the legality, check and mate tests on squares taken from the input. A
//      FEN that the playable-position check accepts must come back from the reader and writer
//      as a FEN the check accepts too.
//   2: FEN text up to the first line break, then PGN move text read from that position, in
//      Chess960 castling mode.
//   3: FEN text up to the first line break, then a moves list of any shape given to the writer.
// Anything else that fails is a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "rules/position_check.h"

namespace {

using chessroom::rules::ChessManager;

std::string squareFrom(std::uint8_t byte) {
    return {static_cast<char>('a' + (byte & 7)), static_cast<char>('1' + ((byte >> 3) & 7))};
}

void check(bool condition) {
    if (!condition) std::abort();
}

void readPgn(const std::string& text) {
    ChessManager chess;
    chess.setStartPosition("");
    const std::string moves = chess.getMovesFromPGN(text);
    if (chess.c0_errflag || !chess.startFEN.empty() || chess.c0_fischer) return;
    ChessManager player;
    player.setStartPosition(moves);
    const std::string written = player.putToPGN("");
    check(!player.c0_errflag);
    ChessManager reader;
    reader.setStartPosition("");
    check(reader.getMovesFromPGN(written) == moves);
    check(!reader.c0_errflag);
}

void probeFen(const std::string& fen, const std::string& squares) {
    ChessManager chess;
    chess.startFEN = fen;
    chess.setStartPosition("");
    check(!chess.getFEN().empty());
    if (chessroom::rules::positionProblem(fen).empty()) {
        check(chessroom::rules::positionProblem(chess.getFEN()).empty());
    }
    for (std::size_t at = 0; at + 1 < squares.size() && at < 16; at += 2) {
        const std::string from = squareFrom(static_cast<std::uint8_t>(squares[at]));
        const std::string to = squareFrom(static_cast<std::uint8_t>(squares[at + 1]));
        if (chess.dCanBeMoved(from, to)) {
            chess.c0_from_engine_become = "N";
            chess.doMoveTo(from, to);
            chess.curMovingSide = chess.curMovingSide == chessroom::rules::PLAYER_1
                                      ? chessroom::rules::PLAYER_2
                                      : chessroom::rules::PLAYER_1;
        }
    }
    chess.isCheckToKing("w");
    chess.isMateToKing("b");
    chess.isPateToKing("w");
    chess.getFEN();
    chess.putToPGN("");
    chess.takeBack();
}

void readFromFen(const std::string& fen, const std::string& text, bool chess960) {
    if (fen.empty()) return;  // an empty FEN is the standard start: the PGN's own FEN tag counts
    ChessManager chess;
    chess.c0_fischer = chess960;
    chess.startFEN = fen;
    chess.setStartPosition("");
    const std::string before = chess.curPositionList;
    chess.getMovesFromPGN(text);
    // Without a FEN tag of its own (the instance has one already), a read leaves the position.
    check(chess.curPositionList == before);
}

void writeFromFen(const std::string& fen, const std::string& moves) {
    ChessManager chess;
    chess.startFEN = fen;
    chess.setStartPosition("");
    const std::string before = chess.getFEN();
    chess.putToPGN(moves);
    check(chess.getFEN() == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        chessroom::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const int mode = data[0] & 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto lineEnd = text.find('\n');
    const std::string first = text.substr(0, lineEnd);
    const std::string rest = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
    switch (mode) {
        case 0:
            readPgn(text);
            break;
        case 1:
            probeFen(first, rest);
            break;
        case 2:
            readFromFen(first, rest, true);
            break;
        default:
            writeFromFen(first, rest);
            break;
    }
    return 0;
}
