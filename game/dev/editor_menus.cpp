/*
 * Leads from a cell to a stamping cursor in two steps: MapMenu picks the kind of object, and a
 * palette lists that kind's definition table. Palette items use the definition ID as their item
 * ID, so the choice can be looked up directly. The chosen definition becomes a prototype that the
 * cursor then owns.
 */
#include "game/dev/editor_menus.h"

#include "corvane/text_utils.h"
#include "game/definitions/definition_tables.h"
#include "game/dev/dev_cursors.h"
#include "game/match/match.h"
#include "game/objects/building.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {
constexpr int32_t terrainItem = 0, buildingItem = 1, unitItem = 2;

template <class Table>
void listDefinitions(UIMenu& menu, const Table& table) {
    for (const auto& [id, info] : table)
        menu.addItem(corvane::widen(info.name), id);
}

// A prototype for the stamping cursor; owned objects belong to the player
// whose turn it is.
void openStamp(std::unique_ptr<GameObject> prototype) {
    // No prototype, no cursor.
    if (!prototype) return;
    // Terrain fails the cast and stays without an owner. For the rest the owner is set once, here,
    // and the cursor reads it from the prototype at each stamp.
    if (auto* owned = dynamic_cast<PlayerOwned*>(prototype.get())) owned->setOwner(currentPlayer());
    corvane::openCatcher<ForceReplaceCursor>(std::move(prototype));
}
}  // namespace

void MapMenu::addItems() {
    addItem(L"Terrain", terrainItem);
    addItem(L"Building", buildingItem);
    addItem(L"Unit", unitItem);
    UIMenu::addItems();
}

void MapMenu::choose(int32_t id) {
    switch (id) {
        case terrainItem: openMenu<AllTerrainMenu>(anchorCell_); break;
        case buildingItem: openMenu<AllBuildingMenu>(anchorCell_); break;
        case unitItem: openMenu<AllUnitMenu>(anchorCell_); break;
        default: break;
    }
    // Reached for the three kinds too, once their palette is open; the palettes instead return
    // after opening a stamp.
    UIMenu::choose(id);
}

void AllTerrainMenu::addItems() {
    listDefinitions(*this, terrainDefinitions());
    UIMenu::addItems();
}

void AllTerrainMenu::choose(int32_t id) {
    // The table is asked first, so a definition wins over a base menu item with the same ID; IDs
    // not in the table go to UIMenu.
    if (terrainDefinitions().count(id)) {
        openStamp(createTerrain(id));
        return;
    }
    UIMenu::choose(id);
}

void AllBuildingMenu::addItems() {
    listDefinitions(*this, buildingDefinitions());
    UIMenu::addItems();
}

void AllBuildingMenu::choose(int32_t id) {
    if (buildingDefinitions().count(id)) {
        openStamp(createBuilding(id));
        return;
    }
    UIMenu::choose(id);
}

void AllUnitMenu::addItems() {
    listDefinitions(*this, unitDefinitions());
    UIMenu::addItems();
}

void AllUnitMenu::choose(int32_t id) {
    if (unitDefinitions().count(id)) {
        openStamp(createUnit(id));
        return;
    }
    UIMenu::choose(id);
}

}  // namespace varnholt
