/*
 * Judges what a cell offers a unit: cover, a building to take, the way to face a foe.
 * considerCapture joins the building checks and competes with the plan already in `best`, so it
 * has to run after the attacks are scored.
 */
#include "game/ai/unit_plans.h"

#include <algorithm>
#include <cstdlib>

#include "game/ai/sight.h"
#include "game/map/cell.h"
#include "game/objects/building.h"
#include "game/objects/cell_objects.h"
#include "game/objects/player.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

#include "game/ai/fair_sight.h"

namespace varnholt {

bool hasCover(const Cell& cell) {
    const Terrain* terrain = terrainOn(cell);
    return terrain && terrain->grantsCover;
}

Building* capturableOn(const Cell& cell, const Unit& unit) {
    Building* building = buildingOn(cell);
    return building && unit.canCapture && building->isEnemyOf(unit) ? building : nullptr;
}

double captureWorth(const Building& building) {
    const Player* owner = building.owner();
    if (owner && owner->id() != 0 && owner->headquarters() == &building) return headquartersWorth;
    // Income for the taker, and the same taken from an enemy.
    const double income = std::max(0.0, static_cast<double>(building.gloryMod));
    // With a gloryMod of 10, an enemy's building is worth 210 and a neutral one 190.
    return 150 + income * (owner && owner->id() != 0 ? 6 : 4);
}

void considerCapture(Cell& cell, const Unit& unit, UnitPlan& best) {
    Building* building = capturableOn(cell, unit);
    if (!building || unit.hasAttackedThisTurn()) return;
    // The part of the building's health one capture takes, capped at 1. Attack 4 against health 40
    // gives 0.5, so a worth of 210 scores 210 * 0.7 = 147.
    const double share = std::min(1.0, 5.0 * unit.attack / std::max(1, building->health));
    const double score = captureWorth(*building) * (0.4 + 0.6 * share);
    if (score <= best.score) return;
    // A fresh plan drops the spared foe of an attack it replaces.
    best = UnitPlan{};
    best.score = score;
    best.acts = true;
    best.act = captureAction(unit);
    // The unit may not stand on this cell yet, so the action is given the cell's position.
    best.act.x = cell.x();
    best.act.y = cell.y();
}

int32_t directionTowards(int32_t x, int32_t y, int32_t toX, int32_t toY) {
    const int32_t dx = toX - x, dy = toY - y;
    // Ties go to the x axis: from (2, 2), both (5, 1) and (5, 5) give 3.
    if (std::abs(dx) >= std::abs(dy)) return dx < 0 ? 1 : 3;
    return dy < 0 ? 2 : 0;
}

}  // namespace varnholt
