/*
 * Builds a map's cells and players, places and removes objects, and runs the frame update. New
 * buildings and units pass through placeMade and placeOwned, which sets the owner before tryPlace
 * hands the object to its cell; new terrain goes through placeObject and has no owner. A cell's
 * listeners may destroy an arriving object, so the functions that return a new object ask an
 * ObjectWatch first. Cells lie column by column, and updateWork_ follows the same order in runs of
 * rows, which lets updateCells pass over idle stretches.
 */
#include "game/map/game_map.h"

#include <algorithm>

#include "game/objects/building.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "game/objects/player_owned.h"
#include "game/objects/terrain.h"
#include "game/objects/unit.h"

namespace varnholt {

// A side of 0 is accepted and gives a map without cells, where cellAt finds nothing. At the limit
// there are 1024 * 1024 = 1,048,576 cells, well within an int32_t index.
std::unique_ptr<GameMap> GameMap::create(int32_t width, int32_t height, int32_t playerCount) {
    if (width < 0 || height < 0 || width > maxSide || height > maxSide) return nullptr;
    if (playerCount < 0 || playerCount > maxPlayingPlayers) return nullptr;
    return std::unique_ptr<GameMap>(new GameMap(width, height, playerCount));
}

static_assert(sizeof(Cell) <= sizeof(void*), "an empty cell should stay small: a big map has a million");

// The run count rounds up so that a short last run is included: height 20 gives (20 + 15) / 16 = 2
// runs, height 16 gives 1.
GameMap::GameMap(int32_t width, int32_t height, int32_t playerCount)
    : grid_(*this, width, height, playerCount),
      width_(width),
      height_(height),
      runsPerColumn_((height + updateRun - 1) / updateRun),
      updateWork_(static_cast<size_t>(width) * static_cast<size_t>(runsPerColumn_), 0) {
    const size_t count = grid_.cellCount();
    cells_.reset(new Cell[count]);
    // A cell works out its index, and from that its x and y, by its distance from this pointer, so
    // it must be set before a cell is used.
    grid_.first = cells_.get();
    for (size_t i = 0; i < count; ++i)
        cells_[i].grid_ = &grid_;
    // Players are added in ID order from the neutral 0, so a player's ID is also its place in the
    // list, as player() expects.
    for (int32_t id = 0; id <= playerCount; ++id) {
        players_.push_back(std::make_unique<Player>(id));
        players_.back()->setRandom(&random_);
    }
}

GameMap::~GameMap() {
    // Every object goes before any cell or player: destroying one may still
    // reach its owner's list and the input stack.
    const size_t count = grid_.cellCount();
    // Each object handed back is dropped at once, while the grid, the cells and the players still
    // exist.
    for (size_t i = 0; i < count; ++i) {
        for (int32_t layer = layerCount - 1; layer >= 0; --layer)
            (void)cells_[i].clearLayer(layer);
    }
    cells_.reset();
    // Popped one by one because a vector does not promise in which order it destroys its elements.
    while (!players_.empty())
        players_.pop_back();
}

Cell* GameMap::cellAt(int32_t x, int32_t y) const {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return nullptr;
    // With height 20, (3, 5) is cell 3 * 20 + 5 = 65.
    return &cells_[static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y)];
}

// Steps over the edge need no test here, as cellAt answers none for them.
Cell* GameMap::neighbour(const Cell* cell, int32_t direction) const {
    if (!cell) return nullptr;
    switch (direction) {
        case 0: return cellAt(cell->x(), cell->y() + 1);
        case 1: return cellAt(cell->x() - 1, cell->y());
        case 2: return cellAt(cell->x(), cell->y() - 1);
        case 3: return cellAt(cell->x() + 1, cell->y());
        default: return nullptr;
    }
}

Player* GameMap::player(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= players_.size()) return nullptr;
    return players_[static_cast<size_t>(index)].get();
}

bool GameMap::tryPlace(std::unique_ptr<GameObject>& object, int32_t x, int32_t y) {
    Cell* cell = cellAt(x, y);
    return object && cell && cell->place(object);
}

bool GameMap::placeObject(std::unique_ptr<GameObject> object, int32_t x, int32_t y) {
    return tryPlace(object, x, y);  // a refused object dies with `object`
}

bool GameMap::placeOwned(std::unique_ptr<PlayerOwned> object, int32_t playerIndex, int32_t x, int32_t y) {
    Player* owner = player(playerIndex);
    if (!object || !owner || !cellAt(x, y)) return false;
    PlayerOwned& placed = *object;
    // On success the listeners may already have destroyed the object, so `placed` is touched again
    // only when placing failed and `held` still owns it.
    owner->addOwned(placed);
    // tryPlace takes a reference to a GameObject pointer, which a PlayerOwned pointer cannot bind
    // to, so ownership moves into one of the right type.
    std::unique_ptr<GameObject> held = std::move(object);
    if (tryPlace(held, x, y)) return true;
    placed.setOwner(nullptr);  // off the owner's list before it is destroyed
    return false;
}

namespace {
// Places a freshly made object for its owner; none when there was nothing to
// place, it could not be placed, or the cell's listeners (an ambush) destroyed it.
template <class Owned>
Owned* placeMade(GameMap& map, std::unique_ptr<Owned> object, int32_t playerIndex, int32_t x, int32_t y) {
    if (!object) return nullptr;
    Owned* placed = object.get();
    // The watch has to be set before the object is given away; afterwards the raw pointer alone
    // cannot tell whether the object survived.
    const ObjectWatch watch(*placed);
    if (!map.placeOwned(std::move(object), playerIndex, x, y) || !watch.object()) return nullptr;
    return placed;
}
}  // namespace

Building* GameMap::placeNewBuilding(int32_t buildingId, int32_t playerIndex, int32_t x, int32_t y) {
    if (!cellAt(x, y)) return nullptr;
    Building* placed = placeMade(*this, createBuilding(buildingId), playerIndex, x, y);
    // Comes after the listeners have had their turn, so a headquarters destroyed on arrival is not
    // recorded.
    if (placed && buildingId == 0) placed->owner()->setHeadquarters(placed);
    return placed;
}

Unit* GameMap::placeNewUnit(int32_t unitId, int32_t playerIndex, int32_t x, int32_t y) {
    if (!cellAt(x, y)) return nullptr;
    return placeMade(*this, createUnit(unitId), playerIndex, x, y);
}

// Does what placeMade does, but without a player: terrain goes straight to placeObject, and the
// watch again covers listeners that destroy it.
Terrain* GameMap::placeNewTerrain(int32_t terrainId, int32_t x, int32_t y) {
    if (!cellAt(x, y)) return nullptr;
    std::unique_ptr<Terrain> terrain = createTerrain(terrainId);
    if (!terrain) return nullptr;
    Terrain* placed = terrain.get();
    const ObjectWatch watch(*placed);
    if (!placeObject(std::move(terrain), x, y) || !watch.object()) return nullptr;
    return placed;
}

bool GameMap::removeObject(GameObject* object) {
    if (!object || !object->cell() || &object->cell()->map() != this) return false;
    // An object goes on naming its old cell after being taken off, so the cell may no longer hold
    // it; then nothing is removed.
    std::unique_ptr<GameObject> owned = object->cell()->remove(*object);
    if (!owned) return false;
    // `owned` keeps the object alive during this call, its slot already empty. The caller's
    // pointer is dead once true is returned.
    owned->removeFromMap();
    return true;  // destroyed with `owned`
}

// With 2 runs per column, cell (3, 17) counts in entry 3 * 2 + 17 / 16 = 7. Arrivals and
// departures must balance: a count that fell to 0 too early would stop the animations in that run.
void GameMap::countUpdateWork(const Cell& cell, int32_t change) {
    updateWork_[static_cast<size_t>(cell.x()) * static_cast<size_t>(runsPerColumn_) +
                static_cast<size_t>(cell.y() / updateRun)] += change;
}

void GameMap::updateCells() {
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t run = 0; run < runsPerColumn_; ++run) {
            // One lookup here spares visiting up to 16 cells.
            if (updateWork_[static_cast<size_t>(x) * static_cast<size_t>(runsPerColumn_) + static_cast<size_t>(run)] ==
                0)
                continue;
            // The last run may be short: with height 20, run 1 covers rows 16 to 19.
            const int32_t lastY = std::min(height_, (run + 1) * updateRun);
            for (int32_t y = run * updateRun; y < lastY; ++y) {
                Cell& cell = *cellAt(x, y);
                // An update only advances an animation: nothing moves on to a
                // cell still ahead, so no object is reached twice.
                for (int32_t layer = 0; layer < layerCount; ++layer)
                    if (GameObject* object = cell.objectAt(layer)) object->update();
            }
        }
    }
}

}  // namespace varnholt
