#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "corvane/sprite.h"

namespace varnholt {

// How a unit gets about; a terrain has one movement cost for each.
enum MovementType : int32_t {
    foot = 0,
    wheel = 1,
    tread = 2,
    water = 3,
    air = 4,
    underground = 5,
};
constexpr int32_t movementTypeCount = 6;

using MovementCosts = std::array<int32_t, movementTypeCount>;

// One kind of terrain, as the definitions file describes it.
struct TerrainInfo {
    int32_t id = 0;
    int32_t defense = 0;
    MovementCosts movementCosts{};  // indexed by MovementType
    bool grantsCover = false;       // units on it may lay ambushes
    std::string name;
    corvane::GameSprite sprite;
};

}  // namespace varnholt
