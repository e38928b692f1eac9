/*
 * Lets the player pick a destination among the cells a unit can reach and turns the choice into a
 * move action. The constructor does the costly work once: the reach first, then the enemy replies,
 * which are looked up on the reachable cells. Each moveBy then derives the path and the threat
 * line for the new cell, and draw shows what is stored. An empty path_ means that the cell is no
 * destination, and confirm relies on that.
 */
#include "game/cursors/selection_cursor.h"

#include <algorithm>

#include "corvane/draw_state.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "game/actions/action_layer.h"
#include "game/cursors/map_cursor.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"
#include "game/ui/sound_cues.h"

namespace varnholt {

using namespace corvane;

namespace {
// In the white of the attack cursors' preview.
const Color lineColour{1, 1, 1, 1};
}  // namespace

SelectionCursor::SelectionCursor(Unit* unit) : unit_(unit, *this) {
    // Calls this class's moveBy while reachable_ and threatened_ are still empty, so it leaves
    // neither path nor line. That is why the constructor ends with describeThreat; the path stays
    // empty until the cursor first moves.
    if (unit && unit->cell()) moveTo(unit->cell()->x(), unit->cell()->y());
    // The search the move's check makes: it is not made again for the move.
    if (unit) reachable_ = moveReach(*unit);
    loadSprite(availableSprite_, L"available.png");
    availableSprite_.position.z = -11;
    loadSprite(threatSprite_, L"range.png");
    threatSprite_.position.z = -11.05f;
    if (unit) findThreats(*unit);
    describeThreat(cell());
}

void SelectionCursor::findThreats(Unit& unit) {
    GameMap* map = currentMap();
    const Player* owner = unit.owner();
    if (!map || !owner || reachable_.empty()) return;
    std::vector<Unit*> seen;
    for (int32_t id = 0; id <= map->playerCount(); ++id) {
        const Player* other = map->player(id);
        if (!other || other == owner) continue;
        for (PlayerOwned* object : other->ownedObjects())
            if (auto* enemy = dynamic_cast<Unit*>(object); enemy && enemy->cell() && enemy->isVisibleTo(*owner))
                seen.push_back(enemy);
    }
    // Only units their owner's opponent can see went into the list, so the marks do not give away
    // a hidden enemy. The lookups below depend on this update.
    replies_.update(*map, seen, {}, turnNumber());
    for (const CellPathNode* node : reachable_)
        if (!replies_.foesOn(*node->cell).empty()) threatened_.push_back(node->cell);
}

void SelectionCursor::describeThreat(const Cell* cell) {
    threatLine_.clear();
    threatWidth_ = 0;
    if (!cell || std::find(threatened_.begin(), threatened_.end(), cell) == threatened_.end()) return;
    // Each kind once, in the order the enemies were found.
    std::vector<const std::string*> names;
    for (const uint32_t foe : replies_.foesOn(*cell)) {
        const Unit* enemy = replies_.foes()[foe].unit;
        if (!enemy) continue;
        const bool named =
            std::any_of(names.begin(), names.end(), [&](const std::string* n) { return *n == enemy->name; });
        // Compared by name, not by unit: a Tank, a Mortar and a second Tank give "In reach of:
        // Tank, Mortar".
        if (!named) names.push_back(&enemy->name);
    }
    threatLine_ = "In reach of: ";
    for (size_t i = 0; i < names.size(); ++i)
        threatLine_ += (i ? ", " : "") + *names[i];
    threatWidth_ = lineWidth(threatLine_);
}

void SelectionCursor::moveBy(int32_t dx, int32_t dy) {
    GameCursor::moveBy(dx, dy);
    // Cleared before the search, so a cell out of reach does not keep the path of the cell before
    // it.
    path_.clear();
    Cell* here = cell();
    describeThreat(here);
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
    queueOnCells(threatSprite_, threatened_);
    GameSprite step = pathSprite();
    // Reach, threat and path markers can share a cell, so each has a depth of its own: -11, -11.05
    // and -11.1.
    step.position.z = -11.1f;
    queueOnCells(step, path_);
    if (threatLine_.empty()) return;
    const Point note = noteCentre();
    box_.drawLine(threatLine_, threatWidth_, note.x, note.y, lineColour);
}

void SelectionCursor::confirm() {
    Unit* u = unit_.get();
    Cell* destination = cell();
    if (path_.empty() || !u || !destination || !isLegal(moveAction(*u, *destination))) {
        refuseOrder();
        return;
    }
    const Action move = moveAction(*u, *destination);
    // The main cursor goes along to the destination, so the player is there when this one closes.
    // It must come before removeCatcher, as column() and row() read this cursor.
    if (MapCursor* main = mainMapCursor()) main->moveTo(column(), row());
    // The walk may destroy the unit, and this cursor with it: the cursor
    // closes first, and nothing of it is touched after.
    removeCatcher(this);
    applyAction(move);
}

}  // namespace varnholt
