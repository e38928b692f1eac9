#include "game/map/range_search.h"

#include <algorithm>
#include <cstddef>

#include "game/map/cell.h"
#include "game/map/game_map.h"

namespace varnholt {

namespace {
// Cells within Manhattan distance `budget`: what a search with steps of 1 or
// more reaches at most, and so a good first guess of its size.
size_t diamondCells(int32_t budget) {
    if (budget < 0) return 1;
    const size_t b = static_cast<size_t>(budget);
    return 2 * b * (b + 1) + 1;
}
}  // namespace

void PathNodeArena::addBlock() {
    blockSize_ *= 2;
    blocks_.push_back(std::make_unique<CellPathNode[]>(blockSize_));
    used_ = 0;
}

std::shared_ptr<PathNodeArena> GameMap::startSearch(Cell& start, int32_t budget, PathNodes& result) {
    // A cost rule must not search (the slots and the queue are in use), and
    // the start must be one of ours.
    if (searching_ || &start.map() != this) return nullptr;
    searching_ = true;
    const size_t expected = std::min(grid_.cellCount(), diamondCells(budget));
    auto arena = std::make_shared<PathNodeArena>(expected);
    CellPathNode* startNode = arena->make(0, nullptr, &start);
    grid_.pathSlots[indexOf(start)] = startNode;
    result.nodes_.reserve(expected);
    result.nodes_.push_back(startNode);
    searchQueue_.clear();
    searchQueue_.push_back({start.x(), start.y()});
    return arena;
}

void GameMap::finishSearch(std::shared_ptr<PathNodeArena> arena, PathNodes& result) {
    for (const CellPathNode* node : result.nodes_)
        grid_.pathSlots[indexOf(*node->cell)] = nullptr;
    result.search_ = std::move(arena);
    searching_ = false;
}

std::vector<Cell*> pathTo(const CellPathNode& node) {
    std::vector<Cell*> path;
    const CellPathNode* at = &node;
    for (; at->previous; at = at->previous)
        path.push_back(at->cell);
    path.push_back(at->cell);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace varnholt
