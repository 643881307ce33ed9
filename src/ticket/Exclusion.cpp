#include "ticket/Exclusion.h"

#include <QSignalBlocker>

#include "store/Database.h"
#include "ticket/BoardState.h"

ExcludedCounts ExcludeRecentDraws(BoardState& board, Database& db, int draws) {
    {
        const QSignalBlocker quiet(&board);
        board.ResetBoards();
        Snapshot snapshot = db.OpenSnapshot(Database::kSelectDrawsByKlir);
        snapshot.MoveFirst();
        snapshot.MoveLast();
        const DrawColumns columns(snapshot);
        for (int i = 0; i < draws && !snapshot.IsBOF() && !snapshot.IsEOF(); ++i) {
            const Draw draw = columns.Read(snapshot);
            for (const std::int16_t number : draw.no) {
                const int k = number - 1;
                // A number already struck by a newer draw stays struck: toggling would free it.
                if (k >= 0 && k < BoardState::kMainCount && board.MainAllowed(k) != 0)
                    board.ToggleMain(k);
            }
            const int k = draw.joker - 1;
            if (k >= 0 && k < BoardState::kJokerCount && board.JokerAllowed(k) != 0)
                board.ToggleJoker(k);
            snapshot.MovePrevious();
        }
    }
    board.Publish();
    return {BoardState::kMainCount - board.CountFreeMain(),
            BoardState::kJokerCount - board.CountFreeJoker()};
}
