#pragma once

#include <string>

#include <tinyxml.h>

// The "Owned" element of a save file: the order in which each player lists
// its units and buildings. The rules never depend on it, but the computer
// player goes through its objects in that order, and the order they came in
// during play (a unit bought last is listed last) is not the order in which
// a loaded map places them. Saves without it list them as they are placed.

namespace varnholt {

class GameMap;

// The map's players' lists; the caller owns the element.
TiXmlElement* writeOwnedOrderElement(const GameMap& map);
// Puts the lists of the loaded map in the saved order, or gives the reason
// and changes nothing when the element does not name each player's objects
// exactly.
bool readOwnedOrderElement(const TiXmlElement& owned, GameMap& map, std::string& reason);

}  // namespace varnholt
