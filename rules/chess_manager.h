// ChessManager: the rules object of one game.
//
// The whole state is text. The board is the position list, one five-character entry per piece
// ("wpa2;", colour letter + piece letter + square name + ";"); a move is a record "e2e4",
// "e7e8[Q]" or "e1g1[0]"; the game is the concatenation of its records; the movements still to
// animate are queued in `movesToDo`. These encodings are shared with the game controller and the
// presentation, so their exact form is part of the contract.
//
// Squares reach the public operations as names ("e2"); the internal routines take square codes
// ("25": rank digit, then file digit a=1..h=8).
//
// One instance per game, used from the main thread only. The legality tests execute trial moves
// on the instance itself and restore it afterwards, so no operation may interleave with another.
// Nothing here throws: bad input gives false, "" or leaves the state as it was.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace chessroom::rules {

class ChessManager;

// Side of the board: PLAYER_1 is White, PLAYER_2 is Black (inside the rules object).
enum TURN { PLAYER_1 = 0, PLAYER_2 = 1 };

}  // namespace chessroom::rules

namespace chessroom::tools {
bool runNotationCommand(rules::ChessManager& chess, const std::string& command,
                        const std::string& rest, std::ostream& out);
}

namespace chessroom::rules {

// Tests reach the internal routines through this class (tests/rules/chess_manager_probe.h).
class ChessManagerProbe;

class ChessManager {
  public:
    // ---- Position, moves and movement queue ------------------------------------------------
    std::string curPositionList = "";   // position list
    std::string curMovesList = "";      // move records since the starting position
    TURN humanPlayerSide = PLAYER_1;    // owned by the game controller
    TURN curMovingSide = PLAYER_1;      // side to move
    bool isMoving = false;              // a movement was queued and not yet consumed
    std::string inCheckFromPlace = "";  // attacker found by the last positive check test

    // ---- Castling and en-passant state -----------------------------------------------------
    bool c0_wKingmoved = false;
    bool c0_bKingmoved = false;
    bool c0_wLRockmoved = false;  // rook of a1 moved or captured there
    bool c0_wRRockmoved = false;  // rook of h1
    bool c0_bLRockmoved = false;  // rook of a8
    bool c0_bRRockmoved = false;  // rook of h8
    bool c0_w00 = false;          // white has castled
    bool c0_b00 = false;          // black has castled
    int c0_lastmovepawn = 0;      // file (1..8) of a two-square pawn advance just made, else 0

    // ---- Move being executed ---------------------------------------------------------------
    std::string c0_become = "";              // suffix of the move being executed ("Q", "0", ...)
    std::string c0_from_engine_become = "";  // piece the next promotion produces; set by caller
    std::string movesToDo = "";              // movement queue for the presentation
    std::string startFEN = "";               // starting position; "" means the standard start

    // ---- Chess960 castling -----------------------------------------------------------------
    bool c0_fischer = false;          // Chess960 castling mode
    std::string c0_fischer_cst = "";  // castling descriptor: kings and castling rooks

    // ---- PGN reading and writing -----------------------------------------------------------
    bool c0_PG_viewer = true;                // log PGN reading failures
    std::string c0_PG_1 = "";                // moves list read from PGN text
    std::vector<std::string> c0_PGN_header;  // header tag texts as read
    bool c0_errflag = false;                 // the last PGN read or write failed
    std::string PGN_text = "";               // PGN text being read
    std::string c0_NAGs = "";                // annotation glyph table, built on first use
    std::string c0_peka = "\"";              // quote character removed from tag texts

    ChessManager() = default;

    // ---- Public operations: position and moves ---------------------------------------------
    // Sets the starting position (startFEN, or the standard start) and replays the moves list.
    void setStartPosition(const std::string& c0_mlist);
    // Executes and records a move; tests no legality and leaves curMovingSide to the caller.
    void doMoveTo(const std::string& c0_Zstr1, const std::string& c0_Zstr2);
    // Piece code on the square ("wK"), or "".
    std::string whatAt(const std::string& c0_Zstr1) const;
    // Square name of that colour's king, or "" when it is not on the board.
    std::string getKingPos(const std::string& c0_ZKcolor) const;
    // Last move record, or "".
    std::string getLastMove() const;
    // Removes the last move by replaying the shortened moves list.
    void takeBack();

    // ---- Public operations: legality, check, mate, stalemate -------------------------------
    bool dCanBeMoved(const std::string& c0_Zstr1, const std::string& c0_Zstr2);
    bool isCheckToKing(const std::string& c0_ZKcolor);
    bool isMateToKing(const std::string& c0_ZKcolor);
    bool isPateToKing(const std::string& c0_ZWcolor);

    // ---- Public operations: FEN and PGN ----------------------------------------------------
    std::string getFEN() const;
    std::string getMovesFromPGN(const std::string& c0_PGN_str);
    std::string putToPGN(const std::string& c0_moves_str);

    // ---- Conversions and text helpers (no validation: out of range in, out of range out) ---
    static std::string c0_convE2(int c0_vertikali, int c0_horizontali);  // (2,5) -> "e2"
    static std::string c0_conv52(int c0_vertikali, int c0_horizontali);  // (2,5) -> "25"
    static std::string c0_convH888(const std::string& c0_at8);           // "e2" -> "25"
    static std::string c0_convE777(const std::string& c0_verthoriz);     // "25" -> "e2"
    static int charCodeAt(const std::string& str, int at);  // 0 when `at` is out of range
    static std::string fromCharCode(int cd);
    static int parseInt(const std::string& nstr);  // 0 unless it starts with a digit
    static std::string c0_ReplaceAll(const std::string& Source, const std::string& stringToFind,
                                     const std::string& stringToReplace);

  private:
    friend class ChessManagerProbe;
    friend bool chessroom::tools::runNotationCommand(ChessManager&, const std::string&,
                                                     const std::string&, std::ostream&);

    // ---- Position list and move execution --------------------------------------------------
    void addPiece(const std::string& c0_pstring);
    void c0_clear_at(const std::string& c0_1_at);
    void c0_just_move_piece(const std::string& c0_2_from, const std::string& c0_2_to);
    void c0_and_promote_or_castle();
    void setBoardSituation(const std::string& c0_figlist, bool c0_wK, bool c0_wLR, bool c0_wRR,
                           bool c0_w_00, bool c0_bK, bool c0_bLR, bool c0_bRR, bool c0_b_00,
                           int c0_elpas, const std::string& c0_ml, TURN c0_s);
    void c0_moveto(const std::string& c0_from_at, const std::string& c0_to_at, bool c0_draw);

    // Index of the square name in curPositionList (5k + 2), or std::string::npos.
    std::string::size_type squareIndex(const std::string& square) const;
    // Replaces the square name `from` by `to` in its entry; nothing when `from` is empty or
    // `to` is occupied, so that no two entries ever name the same square.
    void renameSquare(const std::string& from, const std::string& to);
    // True for "a1".."h8" exactly.
    static bool isSquareName(const std::string& square);
    // Number read from one character of a square code (rank at 0, file at 1); 0 when absent.
    static int codeDigit(const std::string& code, std::string::size_type at);

    // ---- Legality, check, mate and stalemate -----------------------------------------------
    bool c0_is_empty(int c0_Zvert, int c0_Zhoriz) const;
    bool c0_D_is_empty(const std::string& c0_Zstr) const;
    bool c0_is_enemy(int c0_Zvert, int c0_Zhoriz, const std::string& c0_mycolor) const;
    bool c0_D_is_enemy(const std::string& c0_Zstr, const std::string& c0_mycolor) const;
    bool c0_is_emptyline(int c0_Zvert, int c0_Zhoriz, int c0_Zvert2, int c0_Zhoriz2) const;
    bool c0_D_is_emptyline(const std::string& c0_Zstr1, const std::string& c0_Zstr2) const;
    bool c0_can_be_moved(const std::string& c0_from_at, const std::string& c0_to_at,
                         bool c0_just_move_or_eat);
    bool c0_is_attacked_king_before_move(const std::string& c0_Qfrom_at,
                                         const std::string& c0_Qto_at,
                                         const std::string& c0_Qcolor);
    bool c0_is_check_to_king(const std::string& c0_ZKcolor);
    bool c0_is_mate_to_king(const std::string& c0_ZKcolor, bool c0_just_mate);
    bool c0_is_pate_to_king(const std::string& c0_ZWcolor);
    // The castling part of the king's move test (standard castling only).
    bool castlingAllowed(const std::string& colour, int fr, int ff, int tr, int tf);

    // ---- FEN -------------------------------------------------------------------------------
    void setFEN(const std::string& c0_fen_str);

    // ---- Chess960 castling -----------------------------------------------------------------
    void c0_fisch_castl_save(const std::string& c0_fen_c, const std::string& c0_fen_pos);
    void c0_fischer_adjustmoved();
    void c0_fischer_cstl_move(const std::string& c0_moving, bool c0_draw);
    // Executes the castling code ("00**" or "000*") for the side to move. False, with nothing
    // changed, when the descriptor does not match the position (a king or rook record missing or
    // stale, or a target square held by another piece).
    bool c0_fischer_try_castle(const std::string& c0_code);
    std::string c0_fischer_cst_fCr(const std::string& c0_move) const;
    std::string c0_fischer_cst_tCr(const std::string& c0_move) const;

    // ---- Algebraic notation ----------------------------------------------------------------
    std::string c0_from_Crafty_standard(const std::string& c0_move, const std::string& c0_color47);
    std::string c0_to_Crafty_standard(const std::string& c0_move, const std::string& c0_color47);

    // ---- PGN reading -----------------------------------------------------------------------
    void c0_PG_gettable();
    bool c0_PG_parseString(const std::string& str);
    std::string c0_ReplUrl(const std::string& str) const;
    void c0_NAGs_define();
};

}  // namespace chessroom::rules
