/*
 * Steps the main map cursor through the units that can still act, and marks the ones that are done
 * for drawing. Both searches take the list from unitsThatCanStillAct() afresh and need it in the
 * order of before(). DoneUnitMarks remembers the state it last worked from and returns early while
 * that is unchanged.
 */
#include "game/ui/units_left_to_act.h"

#include <algorithm>
#include <vector>

#include "game/actions/action_layer.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
// The order the units are visited in: by row, then by column.
bool before(const Cell& a, int32_t column, int32_t row) { return a.y() != row ? a.y() < row : a.x() < column; }

// The unit must stand on a cell. The constant result lets callers return this call as their own
// success.
bool showUnit(MapCursor& cursor, const Unit& unit) {
    cursor.moveTo(unit.cell()->x(), unit.cell()->y());
    return true;
}
}  // namespace

bool showFirstUnitThatCanAct() {
    MapCursor* cursor = mainMapCursor();
    const std::vector<Unit*> units = unitsThatCanStillAct();
    return cursor && !units.empty() && showUnit(*cursor, *units.front());
}

// With units at column 2 and 5 of row 1 and column 0 of row 3, a cursor on the second goes forward
// to the third or back to the first. The cursor need not be on a unit, and a lone unit under it is
// found again by wrapping.
bool showNextUnitThatCanAct(bool forward) {
    MapCursor* cursor = mainMapCursor();
    const std::vector<Unit*> units = unitsThatCanStillAct();
    if (!cursor || units.empty()) return false;
    const int32_t column = cursor->column(), row = cursor->row();
    if (forward) {
        // The first after the cursor's cell, else the first of all.
        auto next = std::find_if(units.begin(), units.end(), [&](const Unit* u) {
            const Cell& at = *u->cell();
            return !before(at, column, row) && !(at.x() == column && at.y() == row);
        });
        return showUnit(*cursor, next == units.end() ? *units.front() : **next);
    }
    auto previous =
        std::find_if(units.rbegin(), units.rend(), [&](const Unit* u) { return before(*u->cell(), column, row); });
    return showUnit(*cursor, previous == units.rend() ? *units.back() : **previous);
}

void DoneUnitMarks::refresh() {
    GameMap* map = currentMap();
    const size_t actions = matchRecord().actions.size();
    // Without a map nothing is remembered, so the work is done once a map is there.
    if (!map || (match_ == matchGeneration() && turn_ == turnNumber() && actions_ == actions)) return;
    match_ = matchGeneration();
    turn_ = turnNumber();
    actions_ = actions;
    // Only the units of a person at the screen: a computer's turn shows none
    // of its own as done.
    const Player* player = currentPlayer();
    const bool human = player && !player->seat.computer;
    // When a computer's turn follows a person's, marks remain and one pass clears them; after that
    // marked_ is false and its further actions stop here.
    if (!human && !marked_) return;
    marked_ = false;
    for (int32_t id = 0; id <= map->playerCount(); ++id)
        for (PlayerOwned* object : map->player(id)->ownedObjects()) {
            auto* unit = dynamic_cast<Unit*>(object);
            if (!unit) continue;
            // Written for every unit visited, so old marks are cleared in the same pass. The cell
            // is tested before unitCanStillAct() is asked.
            unit->shownDone = human && map->player(id) == player && unit->cell() && !unitCanStillAct(*unit);
            marked_ = marked_ || unit->shownDone;
        }
}

}  // namespace varnholt
