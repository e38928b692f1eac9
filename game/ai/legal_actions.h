#pragma once

#include <vector>

#include "game/actions/action.h"

namespace varnholt {

class MatchRandom;

// The actions the current player may take now, each of which the action
// layer's check accepts: every unit's moves, attacks, bombardments, ambushes,
// captures and end; every purchase it can afford where its buildings stand
// free; drawing cards while the hand is not full; each card in the hand
// played on one cell picked at random; and the end of the turn. Card plays
// on every cell would drown the rest, so each card gets one target.
std::vector<Action> legalActions(MatchRandom& random);

}  // namespace varnholt
