/*
 * Turns each player's list of objects into triples of x, y and layer, and back. Writing walks the
 * lists in their order. Reading looks up the object at each place, so the map must already hold
 * its objects. It collects the new orders of all entries first and only then hands them to the
 * players, putting the former lists back if one is refused.
 */
#include "game/match/owned_order_xml.h"

#include <vector>

#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/save_numbers.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"

namespace varnholt {

TiXmlElement* writeOwnedOrderElement(const GameMap& map) {
    auto* owned = new TiXmlElement("Owned");
    for (int32_t id = 0; id <= map.playerCount(); ++id) {
        std::vector<int64_t> numbers;
        // An object is named by its place alone, so one on no cell is left out. An object at 3,4
        // on layer 1 followed by one at 0,2 on the same layer gives "3 4 1 0 2 1".
        for (const PlayerOwned* object : map.player(id)->ownedObjects())
            if (const Cell* cell = object->cell()) {
                numbers.push_back(cell->x());
                numbers.push_back(cell->y());
                numbers.push_back(object->layer());
            }
        auto* entry = new TiXmlElement("P");
        entry->SetAttribute("id", id);
        entry->SetAttribute("order", numberText(numbers));
        owned->LinkEndChild(entry);
    }
    return owned;
}

bool readOwnedOrderElement(const TiXmlElement& owned, GameMap& map, std::string& reason) {
    // Everything is checked before any list changes.
    std::vector<std::pair<Player*, std::vector<PlayerOwned*>>> orders;
    const size_t cells = static_cast<size_t>(map.width()) * static_cast<size_t>(map.height());
    for (const TiXmlElement* entry = owned.FirstChildElement("P"); entry; entry = entry->NextSiblingElement("P")) {
        int id = -1;
        std::vector<int64_t> numbers;
        Player* player = entry->QueryIntAttribute("id", &id) == TIXML_SUCCESS ? map.player(id) : nullptr;
        // A second entry for the same player is refused: clearing the pointer sends it into the
        // failure below.
        for (const auto& [earlier, order] : orders)
            if (earlier == player) player = nullptr;
        // The bound is three numbers for each of the two layers accepted below, on every cell: 600
        // for a map of 10 by 10. A missing "order" reads as an empty list, which passes here and
        // is left to reorderOwned to judge.
        if (!player || !readNumbers(entry->Attribute("order"), numbers, 3 * 2 * cells) || numbers.size() % 3 != 0) {
            reason = "the order of a player's objects is unreadable";
            return false;
        }
        std::vector<PlayerOwned*> order;
        for (size_t i = 0; i < numbers.size(); i += 3) {
            const int64_t x = numbers[i], y = numbers[i + 1], layer = numbers[i + 2];
            // The range is tested on the 64-bit values. Narrowing first could wrap a huge number
            // onto a real cell.
            const Cell* cell = x >= 0 && y >= 0 && x < map.width() && y < map.height()
                                   ? map.cellAt(static_cast<int32_t>(x), static_cast<int32_t>(y))
                                   : nullptr;
            auto* object = cell && (layer == buildingLayer || layer == unitLayer)
                               ? dynamic_cast<PlayerOwned*>(cell->objectAt(static_cast<int32_t>(layer)))
                               : nullptr;
            if (!object || object->owner() != player) {
                reason = "the order of a player's objects names what the player does not own";
                return false;
            }
            order.push_back(object);
        }
        orders.emplace_back(player, std::move(order));
    }
    std::vector<std::pair<Player*, std::vector<PlayerOwned*>>> before;
    // A player without an entry keeps the order it has.
    for (auto& [player, order] : orders) {
        // The present list is saved before the change, so the loop below can restore this player
        // along with the earlier ones. If the third player's order is refused, three lists are put
        // back.
        before.emplace_back(player, player->ownedObjects());
        if (!player->reorderOwned(order)) {
            for (auto& [changed, listed] : before)
                changed->reorderOwned(listed);
            reason = "the order of a player's objects does not name each of them once";
            return false;
        }
    }
    return true;
}

}  // namespace varnholt
