#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/map/sparse_records.h"
#include "game/map/zero_pages.h"

namespace varnholt {

class Cell;
class CellEventListener;
class GameMap;
class GameObject;
struct CellPathNode;

// The three object layers of a cell; every object belongs to exactly one.
constexpr int32_t terrainLayer = 0;
constexpr int32_t buildingLayer = 1;
constexpr int32_t unitLayer = 2;
constexpr int32_t layerCount = 3;

// The object slots and listeners of a cell that has any.
struct CellExtras {
    std::array<std::unique_ptr<GameObject>, layerCount> layers;
    std::vector<CellEventListener*> listeners;  // in the order they came, without duplicates
};

// What the cells of one map share, kept by the map. A big map is mostly
// empty cells, so everything a cell may have beyond its place is kept here,
// by cell index, made only where it is used.
struct CellGrid {
    CellGrid(GameMap& owner, int32_t width, int32_t height, int32_t playerCount);

    size_t cellCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }

    GameMap* map;
    Cell* first = nullptr;  // column x holds cells x * height to x * height + height - 1
    int32_t width, height;
    int32_t viewerPlayers;  // the map's players, the neutral one included
    SparseRecords<CellExtras> extras;
    std::vector<uint32_t> revealMasks;  // empty until a cell is revealed
    ZeroedArray<int32_t> viewerCounts;  // player p's count for cell i at p * cellCount() + i
    // Each cell's terrain again, beside the others (a cell's slots lie in a
    // record of their own on the heap), for code that reads every cell's
    // terrain. Kept by the cell's slots; not owned here.
    ZeroedArray<GameObject*> grounds;
    // The range search's scratch slots, kept together so that a search over
    // a big map walks one small array rather than every cell.
    ZeroedArray<CellPathNode*> pathSlots;
    // Counts changes to what stands on the cells and to who sees them: the
    // same count twice means a search over the map would find the same.
    uint64_t changes = 0;
};

}  // namespace varnholt
