#pragma once

#include <cstdint>
#include <string>

#include "corvane/sprite.h"

namespace varnholt {

// One kind of unit, as the definitions file describes it. Units copy these
// values when they are made; changing a record later changes no unit.
struct UnitInfo {
    int32_t attack = 0;
    int32_t defense = 0;
    int32_t minRange = 0;
    int32_t maxRange = 0;
    int32_t health = 0;
    std::string name;
    std::string description;
    corvane::GameSprite sprite;
    int32_t movement = 0;
    int32_t movementType = 0;
    int32_t id = 0;
    int32_t cost = 0;
    int32_t sight = 0;
    // Non-zero when the unit has the ability.
    int32_t ambushes = 0;
    int32_t captures = 0;
    int32_t bombards = 0;
};

}  // namespace varnholt
