#pragma once

#include <string>

#include "game/actions/action.h"

namespace varnholt {

// What the people at the screen are told of an action another seat is
// about to take, in their words and within their sight (the viewing player's,
// see viewingPlayer): "Player 2 moves Militia", "Player 2 attacks Rifle with
// Tank", "Player 2 plays Rally", or "Player 2 acts out of sight". Read before
// the action is applied, from the current match.
std::string actionLine(const Action& action);

// Whether the people at the screen may watch the action: it happens where
// they can see. An ambush never shows; the rules hide it.
bool inViewersSight(const Action& action);

}  // namespace varnholt
