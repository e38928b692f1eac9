#pragma once

#include <cstdint>
#include <utility>

namespace varnholt {

class BattleView;
class Building;
class Card;
class Cell;
class Player;

// Where a cell lies as the player sees the map from its headquarters: how
// far it is towards the middle of the map, then how far to one side. Two
// players placed alike on a symmetric map see their own ground alike, so an
// order by this does not depend on the order in which the map lists things.
// Both are 0 for a player without headquarters.
std::pair<int64_t, int64_t> seenFromHome(const Cell& cell, const Player& player);

// The unit the building should make with `glory` to spend: of those it
// makes and the player can afford, the one that fares best against the
// enemies seen (against every kind of unit the definitions hold when none is
// in sight), with a preference for units that capture while there are few.
// -1 when nothing is affordable.
int32_t chooseProduct(const BattleView& view, const Building& building, int32_t glory);

// Where a card helps now, judged by its first effect: a strengthening or a
// healing on an own unit near the fight or hurt, a weakening on an enemy in
// sight, an income change on an own building, a promotion on a unit that
// qualifies, losses of glory or cards on an enemy headquarters, a new unit
// beside the own headquarters. None when it would not help.
const Cell* cardTarget(const BattleView& view, const Card& card);

}  // namespace varnholt
