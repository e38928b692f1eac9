#pragma once

#include <cstdint>

#include "game/actions/action.h"

namespace varnholt {

class Building;
class Cell;
class Unit;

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

// The direction (0 to 3, as the map numbers them) from (x, y) towards
// (toX, toY).
int32_t directionTowards(int32_t x, int32_t y, int32_t toX, int32_t toY);

}  // namespace varnholt
