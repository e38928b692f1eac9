#pragma once

#include <string>

#include <tinyxml.h>

#include "game/ai/computer_seats.h"

// The "Computers" element of a save file: what each computer player of the
// match remembers (its generator, the cover where it saw enemies, and the
// turn it is part way through), so that a loaded match plays on as the saved
// one would have. A save of a match no computer has played has none, and
// a save without one loads with computer players that start afresh.

namespace varnholt {

// The computer players of the match being played; none (nullptr) when no
// computer has played it. The caller owns the element.
TiXmlElement* writeComputersElement();
// Takes up the element for the loaded map before it is put in place (see
// recallComputerSeat); false, with the reason, when it is unreadable or does
// not fit the map.
bool readComputersElement(const TiXmlElement& computers, GameMap& map, int32_t currentPlayerId, size_t recordSize,
                          RecalledSeats& seats, std::string& reason);

}  // namespace varnholt
