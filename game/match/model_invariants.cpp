/*
 * Goes over the model three times and returns a line for the first disagreement it meets. The
 * first pass walks the cells, checks the links of each owned object and tallies which cells it
 * sees. The second walks the players' lists and compares their total with the number of objects
 * found on the map. The third holds the tally against the viewer count each cell keeps, which is
 * why it must come after the first has finished.
 */
#include "game/match/model_invariants.h"

#include <algorithm>
#include <vector>

#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"

namespace varnholt {

namespace {
std::string at(int32_t x, int32_t y) { return " at " + std::to_string(x) + "," + std::to_string(y); }
}  // namespace

std::string modelBreach(const GameMap& map) {
    const auto height = static_cast<size_t>(map.height());
    // Player ids run from 0 to playerCount() inclusive, so there is one more slot than the count.
    const auto players = static_cast<size_t>(map.playerCount() + 1);
    // Per cell and player, the objects that see it.
    std::vector<int32_t> seen(static_cast<size_t>(map.width()) * height * players);
    // One flat array, ordered by x, then y, then player. With height 10 and 3 players, cell 2,5
    // and player 1 give (2 * 10 + 5) * 3 + 1 = 76.
    auto slot = [&](const Cell& cell, size_t player) -> int32_t& {
        return seen[(static_cast<size_t>(cell.x()) * height + static_cast<size_t>(cell.y())) * players + player];
    };
    size_t placed = 0;
    for (int32_t x = 0; x < map.width(); ++x)
        for (int32_t y = 0; y < map.height(); ++y)
            for (int32_t layer = 0; layer < layerCount; ++layer) {
                const auto* owned = dynamic_cast<const PlayerOwned*>(map.cellAt(x, y)->objectAt(layer));
                if (!owned) continue;
                if (owned->cell() != map.cellAt(x, y)) return "an object names another cell" + at(x, y);
                if (!owned->owner()) return "an object on the map without owner" + at(x, y);
                const auto& list = owned->owner()->ownedObjects();
                if (std::find(list.begin(), list.end(), owned) == list.end())
                    return "an object not on its owner's list" + at(x, y);
                // A negative id becomes a huge size_t, so the single comparison below refuses it
                // too. It has to pass before the id is used as an index into the tally.
                const auto owner = static_cast<size_t>(owned->owner()->id());
                if (owner >= players) return "an object owned by a player of no map" + at(x, y);
                ++placed;
                for (const CellPathNode* node : owned->seenCells())
                    ++slot(*node->cell, owner);
            }
    size_t listed = 0;
    for (int32_t id = 0; id <= map.playerCount(); ++id)
        for (const PlayerOwned* object : map.player(id)->ownedObjects()) {
            if (!object->cell()) return "player " + std::to_string(id) + " lists an object on no cell";
            if (&object->cell()->map() != &map) return "player " + std::to_string(id) + " lists an object elsewhere";
            ++listed;
        }
    // Each object found on the map was also found on its owner's list, so a larger listed total
    // means an object listed twice, or listed though its cell does not hold it. With 5 on the map
    // and one of them listed twice, this compares 6 with 5.
    if (listed != placed)
        return std::to_string(listed) + " objects listed by players, " + std::to_string(placed) + " on the map";
    for (int32_t x = 0; x < map.width(); ++x)
        for (int32_t y = 0; y < map.height(); ++y)
            for (size_t id = 0; id < players; ++id) {
                const Cell& cell = *map.cellAt(x, y);
                if (cell.viewerCount(*map.player(static_cast<int32_t>(id))) != slot(cell, id))
                    return "viewer count of player " + std::to_string(id) + " wrong" + at(x, y);
            }
    return {};
}

}  // namespace varnholt
