#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/actions/action.h"
#include "game/ai/computer_player.h"

// The computer players of the match being played: one for each seat a
// computer has played in it, made when first asked and gone with the match.
// Each is seeded from the match's seed and its seat, so that the seed names
// the whole match whoever plays it (the arena and the game alike), and each
// remembers what it saw from one action and one turn to the next, which a
// save keeps too (see computer_seats_xml.h).

namespace varnholt {

class GameMap;

// The seed of the computer player at a player's seat.
uint64_t computerSeatSeed(uint64_t matchSeed, int32_t playerId);

// The next action of the player whose turn it is, chosen by the computer
// player at its seat, at the seat's level; the end of the turn without a
// match.
Action nextComputerAction();

// The computer players of the match being played, by player ID.
const std::map<int32_t, ComputerPlayer>& computerSeats();

// Computer players taken up from a save, to play the loaded match once it is
// in place (adoptComputerSeats).
using RecalledSeats = std::map<int32_t, ComputerPlayer>;
// Takes up one seat's memory for the loaded map (not yet in play): false,
// with the reason, when it does not fit the map.
bool recallComputerSeat(RecalledSeats& seats, int32_t playerId, const ComputerMemory& memory, GameMap& map,
                        int32_t currentPlayerId, size_t recordSize, std::string& reason);
// The loaded match is in place: the recalled players play its seats (the
// seats not recalled start afresh, as in a new match).
void adoptComputerSeats(RecalledSeats seats);
// Lets every computer player go (the program or a test is done).
void forgetComputerSeats();

}  // namespace varnholt
