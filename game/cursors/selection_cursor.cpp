#include "game/cursors/selection_cursor.h"

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "game/actions/rules.h"
#include "game/map/cell.h"
#include "game/match/match.h"
#include "game/objects/unit.h"

namespace varnholt {

using namespace corvane;

SelectionCursor::SelectionCursor(Unit* unit) : GameCursor(Deferred{}) {
    if (unit) unitTie_ = std::make_unique<CatcherTie>(*unit, *this);
    GameCursor::open();
    SelectionCursor::open();
}

Unit* SelectionCursor::unit() const { return unitTie_ ? static_cast<Unit*>(unitTie_->object()) : nullptr; }

void SelectionCursor::open() {
    Unit* u = unit();
    if (u && u->cell()) GameCursor::moveTo(u->cell()->x(), u->cell()->y());
    if (u) reachable_ = u->reachableCells();
    loadSprite(availableSprite_, L"available.png");
    availableSprite_.position.z = -11;
}

void SelectionCursor::moveBy(float dx, float dy) {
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
    GameSprite marker = availableSprite_;
    for (const CellPathNode* node : reachable_) {
        marker.position.x = node->cell->pixelX();
        marker.position.y = node->cell->pixelY();
        queueWorldSprite(marker);
    }
    GameSprite step = pathSprite();
    step.position.z = -11.1f;
    for (const Cell* cell : path_) {
        step.position.x = cell->pixelX();
        step.position.y = cell->pixelY();
        queueWorldSprite(step);
    }
}

void SelectionCursor::confirm() {
    Unit* u = unit();
    Cell* destination = cell();
    if (path_.empty() || !u || !destination) return;
    const Action move = moveAction(*u, *destination);
    if (!isLegal(move)) return;
    if (GameCursor* main = mainMapCursor()) main->moveTo(column_, row_);
    // The walk may destroy the unit, and this cursor with it: the cursor
    // closes first, and nothing of it is touched after.
    removeCatcher(this);
    applyAction(move);
}

}  // namespace varnholt
