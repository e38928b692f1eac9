#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varnholt {

class Cell;
class CardEffect;
class Player;

// One card in a player's piles, made from a card definition.
class Card {
public:
    // Applies the effects to the cell, each to the cell's unit, building, the
    // building's owner, terrain, the cell and the card's owner, stopping at
    // the first refusal. True when every effect took place. After a refusal
    // every player's hand, discard pile and glory are as they were before;
    // what took place on the map stays done.
    bool play(Cell& cell) const;

    int32_t id = 0;
    std::string name;
    std::string description;
    std::vector<std::shared_ptr<const CardEffect>> effects;
    int32_t purchaseCost = 0;
    int32_t playCost = 0;
    Player* owner = nullptr;  // the player whose piles hold the card

private:
    bool applyEffects(Cell& cell) const;
};

// A new card of that definition, without owner; none without a definition.
std::unique_ptr<Card> createCard(int32_t id);

}  // namespace varnholt
