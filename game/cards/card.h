#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace varnholt {

class Cell;
class Player;

// One card in a player's piles. The player whose deck, hand or discard pile
// holds it owns it; `owner` points back at that player.
class Card {
public:
    explicit Card(int32_t id) : id(id) {}

    // Applies the card to a cell; true when it took effect. The player pays
    // and discards only then (Player::playCard).
    bool play(Cell& cell);

    int32_t id = 0;  // the card definition it was made from
    std::string name;
    std::string description;
    int32_t purchaseCost = 0;
    int32_t playCost = 0;
    Player* owner = nullptr;
};

// A new card from its definition, without owner; none when there is no such
// definition.
std::unique_ptr<Card> createCard(int32_t id);

}  // namespace varnholt
