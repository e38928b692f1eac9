#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/objects/player_owned.h"

namespace varnholt {

// A building: pays its owner glory at the start of each of the owner's turns
// and may produce units. It sees only its own cell.
class Building : public PlayerOwned {
public:
    Building();

    std::unique_ptr<GameObject> clone() const override;
    // "Building", the name, "Defense: " and the defense, "Health: h/max".
    void describe(std::vector<std::string>& lines) const override;
    // Those lines, the (empty) description, and what the building produces.
    void describeFully(std::vector<std::string>& lines) const override;
    // The income: the owner's glory grows by gloryMod (which may be negative).
    void startTurn() override;

    // Makes a unit of that definition on the building's cell for its owner,
    // who pays the unit's cost only when the unit was placed (the cell may
    // already hold a unit); the new unit can do nothing more this turn.
    // False when nothing was placed.
    bool produceUnit(int32_t unitId);

    std::vector<int32_t> production;  // unit IDs
    float gloryMod = 1.0f;
};

// A new building from its definition, on no cell and without owner; none
// without a definition.
std::unique_ptr<Building> createBuilding(int32_t id);

}  // namespace varnholt
