#pragma once

#include <cstdint>

namespace varnholt {

class Card;

// What a card does, in broad strokes, so that cards of different kinds look
// different in the hand. Read from the card's effects: the first effect that
// tells decides.
enum class CardKind : int32_t {
    strike,    // raises attack or range
    guard,     // defense, health
    march,     // movement, sight
    riches,    // a building's income
    sabotage,  // takes glory or cards from an enemy
    promote,   // turns a unit into a better kind
    build,     // makes a unit, a building or terrain
};
constexpr int32_t cardKindCount = 7;

CardKind cardKind(const Card& card);

}  // namespace varnholt
