/*
 * Keeps what was told during a match and gives it back as rows for one reader. tell stamps a line
 * with the turn, player and reader of that moment, and rowsFor filters and groups by those stamps
 * alone.
 */
#include "game/ui/battle_log.h"

#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

int32_t screenViewer() {
    const Player* viewer = viewingPlayer();
    return viewer && !viewer->seat.computer ? viewer->id() : 0;
}

void BattleLog::tell(const std::string& text, bool everybody) {
    if (text.empty()) return;
    const Player* current = currentPlayer();
    lines_.push_back({turnNumber(), current ? current->id() : 0, everybody ? 0 : screenViewer(), text});
}

std::vector<BattleLog::Row> BattleLog::rowsFor(int32_t viewer) const {
    std::vector<Row> rows;
    const Line* previous = nullptr;
    for (const Line& line : lines_) {
        // Each person at a shared screen reads what was shown to them.
        if (viewer != 0 && line.viewer != 0 && line.viewer != viewer) continue;
        // Compared with the last line this reader may see, so a turn hidden from them adds no
        // heading.
        if (!previous || previous->turn != line.turn || previous->player != line.player)
            rows.push_back({"Turn " + std::to_string(line.turn) + ": Player " + std::to_string(line.player), true});
        rows.push_back({line.text, false});
        previous = &line;
    }
    return rows;
}

}  // namespace varnholt
