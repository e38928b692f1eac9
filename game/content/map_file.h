#pragma once

#include <memory>
#include <string>

#include "game/map/game_map.h"

// Map files: a starting position in XML. The root (any name; the writer calls
// it "TileInfo") holds "Tiles" with the attributes "width", "height" and
// "playercount" and one entry per terrain ("shorthand", "x", "y"), and may
// hold "Units" and "Buildings" (entries "id", "pId", "x", "y") and "Cards"
// (entries whose text is a card ID every playing player gets in the deck).
// Sections are read in that order whatever their order in the file; their
// entries are their child elements, whatever their names.

namespace varnholt {

// A new map from the file, or none. Every refusal prints one console line and
// leaves nothing behind; a file is refused before anything is built when it
// is unreadable, malformed, larger than 16 MiB or nested too deep ("Failed
// to load <name>."), lacks the grid size, is wider or higher than
// GameMap::maxSide or negative ("Invalid dimensions <w> <h>"), or has fewer
// than one or more than 31 playing players, or deals more than
// Player::cardLimit cards ("Invalid. At most 1000 cards in a deck."). Success prints "Loaded new map
// with <n> players with grid size <w>, <h>".
std::unique_ptr<GameMap> loadMap(const std::string& fileName);

// The size and player limits every map must keep, whether read from a file or
// made at the console; a refusal prints the loader's line.
bool checkMapLimits(int32_t width, int32_t height, int32_t playerCount);

// Writes the terrain, buildings and units of the map with their owners. The
// file is replaced only once the whole new one is written, so a failed save
// leaves the old file whole; it then prints "Failed to save <name>.". A map
// whose file would be too large for loadMap is not saved either, with a line
// that says so first.
bool saveMap(const std::string& fileName, const GameMap& map);

}  // namespace varnholt
