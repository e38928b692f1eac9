#pragma once

#include <cstdint>

#include "game/actions/action.h"
#include "game/actions/action_layer.h"
#include "game/ai/battle_view.h"
#include "game/ai/exchange.h"
#include "game/ai/sight.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/match_random.h"
#include "game/objects/unit.h"

namespace varnholt {

// Taking the enemy headquarters ends the match: worth more than anything.
constexpr double headquartersWorth = 100000;

// Most actions one unit takes in a turn (move, then act, with room to spare).
constexpr int32_t actionsPerUnit = 4;

// Everything a unit could do from one cell this turn, scored.
struct UnitPlan {
    double score = 0;
    Action act;  // attack, bombard, capture or ambush from there
    bool acts = false;
    bool hidden = false;      // an ambush: the unit lies unseen
    int32_t spared = -1;      // a foe the act destroys (its index), whose reply is gone
    int32_t healthAfter = 0;  // the unit's health once the act is done
};

bool hasCover(const Cell& cell);

// A building the unit could capture standing on the cell.
Building* capturableOn(const Cell& cell, const Unit& unit);

// What taking the building is worth, in glory.
double captureWorth(const Building& building);

// A capture from the cell, where the unit could make one, in place of `best`
// when it scores higher: the building's worth, with a few steps of it
// counting by what is left to take.
void considerCapture(Cell& cell, const Unit& unit, UnitPlan& best);

// The direction (0 to 3, as the map numbers them) from (x, y) towards
// (toX, toY).
int32_t directionTowards(int32_t x, int32_t y, int32_t toX, int32_t toY);

// The unit's order: the best of where it stands and each cell of its reach
// that no unit its player sees stands on, as `standing(cell, planFrom(cell))`
// scores them, with a little chance among near-equal cells (at most
// `jitter`, so that two computer players do not replay the same match) and
// half the unit's worth less where the walk passes a suspected ambush; a
// unit that cannot capture standing on another player's building moves on
// if it can. The order is the move there, or else the plan's act where it
// stands (when it scores above nothing); false when there is none.
template <class PlanFrom, class Standing>
bool bestOrder(Unit& unit, bool canMove, const BattleView& view, MatchRandom& random, double jitter,
               const PlanFrom& planFrom, const Standing& standing, Action& action) {
    Cell& here = *unit.cell();
    const double value = unitValue(unit);
    Cell* bestCell = &here;
    UnitPlan bestPlan = planFrom(here);
    double bestScore = standing(here, bestPlan);
    if (!unit.canCapture && canMove) {
        const Building* building = buildingOn(here);
        if (building && building->isEnemyOf(unit)) bestScore -= value;
    }
    if (canMove) {
        for (const CellPathNode* node : moveReach(unit)) {
            Cell& cell = *node->cell;
            if (&cell == &here || seenUnitOn(cell, *unit.owner())) continue;
            const UnitPlan plan = planFrom(cell);
            double score = standing(cell, plan) + jitter * static_cast<double>(random.below(1000)) / 1000.0;
            for (const CellPathNode* step = node->previous; view.anySuspected() && step && step->previous;
                 step = step->previous)
                if (view.suspectedAmbush(*step->cell)) {
                    score -= 0.5 * value;
                    break;
                }
            if (score > bestScore) {
                bestScore = score;
                bestCell = &cell;
                bestPlan = plan;
            }
        }
    }
    if (bestCell != &here) {
        action = moveAction(unit, *bestCell);
        return true;
    }
    if (bestPlan.acts && bestPlan.score > 0) {
        action = bestPlan.act;
        return isLegal(action);
    }
    return false;
}

}  // namespace varnholt
