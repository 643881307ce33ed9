#pragma once

class BoardState;
class Database;

struct ExcludedCounts {
    int main = 0;   // struck-out main numbers, 45 - CountFreeMain
    int joker = 0;  // struck-out joker numbers, 20 - CountFreeJoker
};

// "Απόκλεισε": every number allowed again, then every main and joker number of the newest
// `draws` draws struck out. A table with fewer draws stops at the oldest one; a stored number
// outside 1..45 (joker 1..20) is skipped. The cells redraw once, at the end. A table that cannot
// be read leaves the boards cleared.
ExcludedCounts ExcludeRecentDraws(BoardState& board, Database& db, int draws);
