#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "corvane/sprite.h"

namespace varnholt {

// One kind of building, as the definitions file describes it.
struct BuildingInfo {
    int32_t id = 0;
    int32_t defense = 0;
    int32_t gloryMod = 0;  // glory paid to the owner at the start of each of its turns
    int32_t health = 0;
    std::string name;
    corvane::GameSprite sprite;
    std::vector<int32_t> production;  // unit IDs, in the order the production menu offers them
};

}  // namespace varnholt
