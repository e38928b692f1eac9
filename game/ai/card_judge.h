#pragma once

#include <cstdint>

namespace varnholt {

class BattleView;
class Card;
class Cell;
class EnemyReplies;

// A card's best target now and what playing it there brings, in glory.
struct CardPlay {
    const Cell* target = nullptr;
    double worth = 0;
};

// Judges a card by what its effects would do, applied to a copy of each
// target it could go on: a unit's better exchanges against the enemies in
// reach and the blows it would be spared; a building's income, or health
// while it is being taken; a promotion's stronger unit; a new unit beside a
// headquarters under attack; a village where it is safe; a bridge by the
// steps it saves on the way to the enemy headquarters, a forest by the
// ambush it lets a unit lay. It reads only what the player sees: glory taken
// from an enemy counts by the income its buildings are seen to bring, and a
// hand nobody sees is worth nothing to empty.
CardPlay judgeCard(const BattleView& view, const EnemyReplies& replies, const Card& card);

}  // namespace varnholt
