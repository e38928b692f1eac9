#pragma once

#include <string>

#include "game/objects/rule_events.h"

// What the people at the screen are told of the rules' events: the lines of
// event_text.h, for what the viewing player sees (see viewingPlayer) and
// nothing else. An empty line means they saw none of it. The message line
// and the battle log tell the same lines.

namespace varnholt {

// A blow is told when its target is seen; a shell also when the gun is seen,
// landing on "a square" when the target is not.
std::string seenStrikeLine(const Unit& attacker, const Cell& target, const Strike& strike);
std::string seenDestroyedLine(const PlayerOwned& object);
std::string seenCaptureLine(const Building& building);
// A card is told to its player, and to the others when its target is seen.
std::string seenCardLine(const Player& player, const Card& card, const Cell& cell);
// Everybody learns of a fall.
std::string fallLine(const Player& player);

}  // namespace varnholt
