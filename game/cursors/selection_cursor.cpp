#include "game/cursors/selection_cursor.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/action_layer.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/unit.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

using namespace corvane;

SelectionCursor::SelectionCursor(Unit* unit) : unit_(unit, *this) {
    if (unit && unit->cell()) moveTo(unit->cell()->x(), unit->cell()->y());
    // The search the move's check makes: it is not made again for the move.
    if (unit) reachable_ = moveReach(*unit);
    loadSprite(availableSprite_, L"available.png");
    availableSprite_.position.z = -11;
}

void SelectionCursor::moveBy(int32_t dx, int32_t dy) {
    GameCursor::moveBy(dx, dy);
    path_.clear();
    Cell* here = cell();
    if (!here) return;
    for (const CellPathNode* node : reachable_) {
        if (node->cell == here) {
            path_ = pathTo(*node);
            break;
        }
    }
}

void SelectionCursor::draw() {
    GameCursor::draw();
    queueOnCells(availableSprite_, reachable_);
    GameSprite step = pathSprite();
    step.position.z = -11.1f;
    queueOnCells(step, path_);
}

void SelectionCursor::confirm() {
    Unit* u = unit_.get();
    Cell* destination = cell();
    if (path_.empty() || !u || !destination || !isLegal(moveAction(*u, *destination))) {
        refuseOrder();
        return;
    }
    const Action move = moveAction(*u, *destination);
    if (MapCursor* main = mainMapCursor()) main->moveTo(column(), row());
    // The walk may destroy the unit, and this cursor with it: the cursor
    // closes first, and nothing of it is touched after.
    removeCatcher(this);
    applyAction(move);
}

}  // namespace varnholt
