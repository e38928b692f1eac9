#pragma once

#include <cstdint>
#include <memory>

#include "game/definitions/terrain_info.h"
#include "game/objects/game_object.h"

namespace varnholt {

// The ground of a cell: how hard it is to cross for each movement type and
// whether it gives cover for ambushes. Terrain has no owner.
class Terrain final : public GameObject {
public:
    Terrain();

    std::unique_ptr<GameObject> clone() const override;
    // "Terrain", the name, "Defense: " and the defense.
    void describe(std::vector<std::string>& lines) const override;
    // Those lines and the (empty) description.
    void describeFully(std::vector<std::string>& lines) const override;

    // The cost of entering for a movement type; an unknown type cannot enter.
    int32_t movementCost(int32_t movementType) const;

    MovementCosts movementCosts{};
    bool grantsCover = false;
};

// A new terrain from its definition, on no cell; none without a definition.
std::unique_ptr<Terrain> createTerrain(int32_t id);

}  // namespace varnholt
