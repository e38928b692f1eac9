/*
 * Answers what stands on a cell and what players own, as far as a given player may know it. Units
 * belonging to others pass through isVisibleTo, whether looked up by cell or gathered in
 * seeOthers, while buildings are handed out without that test. The pointers returned are borrowed,
 * so callers must not delete them.
 */
#include "game/ai/sight.h"

#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

// A null from objectAt stays null through the cast, so a hidden unit and no unit at all give the
// same answer.
Unit* seenUnitOn(const Cell& cell, const Player& player) {
    auto* unit = dynamic_cast<Unit*>(cell.objectAt(unitLayer));
    return unit && unit->isVisibleTo(player) ? unit : nullptr;
}

Unit* ownUnitOn(const Cell& cell, const Player& player) {
    Unit* unit = seenUnitOn(cell, player);
    return unit && unit->owner() == &player ? unit : nullptr;
}

Building* buildingOn(const Cell& cell) { return dynamic_cast<Building*>(cell.objectAt(buildingLayer)); }

std::vector<PlayerOwned*> ownedObjectsOf(const Player& player) { return player.ownedObjects(); }

std::vector<Unit*> ownUnitsOf(const Player& player) {
    std::vector<Unit*> units;
    for (PlayerOwned* object : player.ownedObjects())
        // Told apart by layer first: a cast that fails walks all the classes.
        if (auto* unit = object->layer() == unitLayer ? dynamic_cast<Unit*>(object) : nullptr) units.push_back(unit);
    return units;
}

std::vector<Building*> ownBuildingsOf(const Player& player) {
    std::vector<Building*> buildings;
    for (PlayerOwned* object : player.ownedObjects())
        if (auto* building = object->layer() == buildingLayer ? dynamic_cast<Building*>(object) : nullptr)
            buildings.push_back(building);
    return buildings;
}

void seeOthers(const GameMap& map, const Player& viewer, SeenOthers& seen) {
    // Clearing keeps the vectors' capacity, so a SeenOthers used again seldom has to allocate.
    seen.units.clear();
    seen.buildings.clear();
    // The bound is inclusive because id 0 is the neutral player: with two players, ids 0, 1 and 2
    // are visited.
    for (int32_t id = 0; id <= map.playerCount(); ++id) {
        const Player* other = map.player(id);
        if (other == &viewer) continue;
        for (PlayerOwned* object : other->ownedObjects()) {
            if (object->layer() == unitLayer) {
                if (auto* unit = dynamic_cast<Unit*>(object); unit && unit->isVisibleTo(viewer))
                    seen.units.push_back({unit, id});
            } else if (auto* building = object->layer() == buildingLayer ? dynamic_cast<Building*>(object) : nullptr) {
                seen.buildings.push_back({building, id});
            }
        }
    }
}

}  // namespace varnholt
