/*
 * Lists the maps as menu items and, on a choice, loads that map and hands it to the seat setup; an
 * item's id is its position in the list.
 */
#include "game/ui/map_selection_menu.h"

#include <memory>
#include <utility>
#include <vector>

#include "corvane/text_utils.h"
#include "game/content/map_file.h"
#include "game/content/map_list.h"
#include "game/match/match.h"
#include "game/ui/seat_setup_menu.h"

namespace varnholt {

using namespace corvane;

MapSelectionMenu::MapSelectionMenu() : FullScreenMenu(L"Load Map") {}

void MapSelectionMenu::addItems() {
    mapPaths_.clear();
    const std::vector<MapListEntry> entries = readMapList("maplist.xml");
    for (size_t i = 0; i < entries.size(); ++i) {
        mapPaths_[static_cast<int32_t>(i)] = entries[i].path;
        addItem(widen(entries[i].name), static_cast<int32_t>(i));
    }
    UIMenu::addItems();
}

void MapSelectionMenu::choose(int32_t id) {
    // Ids run from 0 without gaps, so the size bounds them; -1 becomes 4294967295 here, fails the
    // test and goes to the base menu.
    if (static_cast<uint32_t>(id) < mapPaths_.size()) {
        // Who plays each side is chosen first.
        std::unique_ptr<GameMap> map = loadMap(mapPaths_[id]);
        if (map)
            openMenu<SeatSetupMenu>(std::move(map));
        else
            startMatch(nullptr);  // says "Invalid map." and changes nothing
        return;
    }
    UIMenu::choose(id);
}

}  // namespace varnholt
