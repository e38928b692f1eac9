#include "game/map/range_search.h"

#include <algorithm>
#include <cstddef>

#include "game/map/cell.h"
#include "game/map/game_map.h"

namespace varnholt {

namespace {

// The nodes of one search, made in a few large blocks rather than one by one.
// The result hands out references that share the arena, so the nodes (and the
// `previous` links between them) live until the last reference goes.
class NodeArena {
  public:
    explicit NodeArena(size_t firstBlock) : nextBlockSize_(std::max<size_t>(firstBlock, 16)) {}

    CellPathNode* make(uint32_t cost, const CellPathNode* previous, Cell* cell) {
        if (used_ == blockSize_) addBlock();
        CellPathNode* node = &blocks_.back()[used_++];
        node->cost = cost;
        node->previous = previous;
        node->cell = cell;
        return node;
    }

  private:
    void addBlock() {
        blocks_.push_back(std::make_unique<CellPathNode[]>(nextBlockSize_));
        blockSize_ = nextBlockSize_;
        used_ = 0;
        nextBlockSize_ *= 2;
    }

    std::vector<std::unique_ptr<CellPathNode[]>> blocks_;
    size_t blockSize_ = 0, used_ = 0, nextBlockSize_;
};

// Cells within Manhattan distance `budget`: what a search with steps of 1 or
// more reaches at most, and so a good first guess of its size.
size_t diamondCells(int32_t budget) {
    if (budget < 0) return 1;
    const size_t b = static_cast<size_t>(budget);
    return 2 * b * (b + 1) + 1;
}

struct QueuedCell {
    int32_t x, y;
};

}  // namespace

// A first-in first-out label-correcting search, not a best-first one: a cell
// reached again more cheaply takes the new route and is expanded again, so
// the costs end as the true cheapest totals. Among equally cheap routes the
// first found stays (the test is strict), and discovery is breadth-first with
// the directions in their numbered order, which fixes the order of the result.
PathNodes GameMap::findReachable(Cell& start, int32_t budget, const TraversalCostHelper& costRule) {
    PathNodes result;
    // A cost rule must not search (the slots are in use), and the start must
    // be one of ours.
    if (searching_ || &start.map() != this) return result;
    searching_ = true;

    const size_t cellCount = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const size_t expected = std::min(cellCount, diamondCells(budget));
    auto arena = std::make_shared<NodeArena>(expected);
    std::vector<size_t> tested;  // cell indices in the order first reached
    tested.reserve(expected);
    std::vector<QueuedCell> queue;
    queue.reserve(expected);
    size_t head = 0;

    const size_t startIndex = indexOf(start);
    pathSlots_[startIndex] = arena->make(0, nullptr, &start);
    tested.push_back(startIndex);
    queue.push_back({start.x(), start.y()});

    constexpr int32_t dx[4] = {0, -1, 0, 1};
    constexpr int32_t dy[4] = {1, 0, -1, 0};
    while (head < queue.size()) {
        const QueuedCell current = queue[head++];
        const size_t currentIndex = static_cast<size_t>(current.x) * height_ + current.y;
        Cell& currentCell = cells_[currentIndex];
        const CellPathNode* currentNode = pathSlots_[currentIndex];
        for (int direction = 0; direction < 4; ++direction) {
            const int32_t x = current.x + dx[direction];
            const int32_t y = current.y + dy[direction];
            if (x < 0 || x >= width_ || y < 0 || y >= height_) continue;
            const size_t childIndex = static_cast<size_t>(x) * height_ + y;
            Cell& child = cells_[childIndex];
            // A negative step counts as free, and the sum cannot wrap: the
            // search always ends, whatever costs a definitions file gives.
            const int64_t step = std::max(costRule.stepCost(currentCell, child), 0);
            const int64_t total = step + currentNode->cost;
            if (total > budget) continue;
            const uint32_t cost = static_cast<uint32_t>(total);
            CellPathNode*& slot = pathSlots_[childIndex];
            if (!slot) {
                slot = arena->make(cost, currentNode, &child);
                tested.push_back(childIndex);
                queue.push_back({x, y});
            } else if (slot->cost > cost) {
                slot->cost = cost;
                slot->previous = currentNode;
                queue.push_back({x, y});
            }
        }
    }

    result.reserve(tested.size());
    for (size_t index : tested) {
        result.emplace_back(arena, pathSlots_[index]);
        pathSlots_[index] = nullptr;
    }
    searching_ = false;
    return result;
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
