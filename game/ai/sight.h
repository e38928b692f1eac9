#pragma once

#include <cstdint>
#include <vector>

namespace varnholt {

class Building;
class Cell;
class GameMap;
class Player;
class PlayerOwned;
class Unit;

// What a player sees of the map: the one door through which the computer's
// code reads what stands on a cell or what another player owns. Every other
// file of the computer player includes fair_sight.h last, which makes the
// raw reads (a cell's objects, a player's list of what it owns) fail to
// compile there, so a computer can only ever decide on what its player
// could see on the screen.

// The unit on the cell if the player sees it there: its own, or another
// player's in its sight (a unit lying in wait is hidden).
Unit* seenUnitOn(const Cell& cell, const Player& player);
// The player's own unit on the cell.
Unit* ownUnitOn(const Cell& cell, const Player& player);
// The building on the cell: buildings are never hidden.
Building* buildingOn(const Cell& cell);

// Everything the player owns, in the order it came to own it; and its units
// and its buildings alone, in that order.
std::vector<PlayerOwned*> ownedObjectsOf(const Player& player);
std::vector<Unit*> ownUnitsOf(const Player& player);
std::vector<Building*> ownBuildingsOf(const Player& player);

// What the viewer sees of the other players (the neutral one included), in
// the players' order: their units in its sight, and all their buildings,
// each with its owner's number.
struct SeenOthers {
    struct SeenUnit {
        Unit* unit;
        int32_t owner;
    };
    struct SeenBuilding {
        Building* building;
        int32_t owner;
    };
    std::vector<SeenUnit> units;
    std::vector<SeenBuilding> buildings;
};
void seeOthers(const GameMap& map, const Player& viewer, SeenOthers& seen);

}  // namespace varnholt
