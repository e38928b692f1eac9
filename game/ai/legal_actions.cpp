#include "game/ai/legal_actions.h"

#include "game/actions/action_layer.h"
#include "game/ai/sight.h"
#include "game/definitions/definition_tables.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/match_random.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

namespace {

void addIfLegal(std::vector<Action>& actions, Action action) {
    if (isLegal(action)) actions.push_back(std::move(action));
}

void unitActions(Unit& unit, std::vector<Action>& actions) {
    // Every reachable cell is a legal move: that is the check's own rule, so
    // the search is not repeated for each of them. Cells where a unit stands
    // are left out (the walk would stop short of them).
    if (mayMove(unit))
        for (const CellPathNode* node : moveReach(unit))
            if (node->cell != unit.cell() && !seenUnitOn(*node->cell, *unit.owner()))
                actions.push_back(moveAction(unit, *node->cell));
    const bool attack = mayAttack(unit), bombard = mayBombard(unit);
    if (attack || bombard)
        for (const CellPathNode* node : unit.attackableCells()) {
            if (attack) addIfLegal(actions, attackAction(unit, *node->cell));
            if (bombard) addIfLegal(actions, bombardAction(unit, *node->cell));
        }
    if (mayAmbush(unit))
        for (int32_t direction = 0; direction < 4; ++direction)
            addIfLegal(actions, ambushAction(unit, direction));
    if (mayCapture(unit)) addIfLegal(actions, captureAction(unit));
    if (mayEndUnit(unit)) addIfLegal(actions, endUnitAction(unit));
}

}  // namespace

std::vector<Action> legalActions(MatchRandom& random) {
    std::vector<Action> actions;
    Player* player = currentPlayer();
    GameMap* map = currentMap();
    if (!player || !map) return actions;
    // Copied: an action is only listed here, but the list is the player's.
    const std::vector<PlayerOwned*> owned = ownedObjectsOf(*player);
    for (PlayerOwned* object : owned) {
        if (auto* unit = dynamic_cast<Unit*>(object)) {
            unitActions(*unit, actions);
        } else if (auto* building = dynamic_cast<Building*>(object);
                   building && building->cell() && !seenUnitOn(*building->cell(), *player)) {
            for (int32_t id : building->production)
                addIfLegal(actions, produceAction(*building, id));
        }
    }
    if (player->canDraw()) actions.push_back(drawCardsAction());
    for (size_t card = 0; card < player->hand().size(); ++card) {
        const auto x = static_cast<int32_t>(random.below(static_cast<uint64_t>(map->width())));
        const auto y = static_cast<int32_t>(random.below(static_cast<uint64_t>(map->height())));
        addIfLegal(actions, playCardAction(static_cast<int32_t>(card), *map->cellAt(x, y)));
    }
    actions.push_back(endTurnAction());
    return actions;
}

}  // namespace varnholt
