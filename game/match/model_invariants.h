#pragma once

#include <string>

namespace varnholt {

class GameMap;

// The model's bookkeeping, checked whole: every owned object on the map
// stands on the cell that holds it, has an owner and is on that owner's
// list; every listed object stands on this map; and every cell's viewer
// count for each player is what that player's objects see. Empty when all
// holds, otherwise a line naming the first breach.
std::string modelBreach(const GameMap& map);

}  // namespace varnholt
