#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnholt {

class CardEffect;

// One kind of card: its costs and its effects, in the order they act. The
// effects are shared with every card made from the definition, so a card
// keeps working after the definitions are reloaded.
struct CardInfo {
    int32_t id = 0;
    std::string name;
    std::string description;
    int32_t purchaseCost = 0;
    int32_t playCost = 0;
    std::vector<std::shared_ptr<const CardEffect>> effects;
};

}  // namespace varnholt
